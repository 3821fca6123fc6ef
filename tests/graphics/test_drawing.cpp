// The drawing API and its context, headless: what reaches the renderer.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "tests/graphics/graphics_test_util.h"

namespace {

// A renderer that also records the calls the drawing API makes.
class RecordingGraphics : public gxtkGraphics {
public:
    int setMatrixCalls = 0;
    int scissor[4] = {-1, -1, -1, -1};
    float oval[4] = {};
    // The -1 here and in scissor marks that no call has come in yet.
    int readPitch = -1;
    // Like the other overrides, this passes the call on after recording it, so batches, matrix and
    // colours behave as in the plain renderer.
    void SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) override {
        ++setMatrixCalls;
        gxtkGraphics::SetMatrix(ix, iy, jx, jy, tx, ty);
    }
    void SetScissor(int x, int y, int width, int height) override {
        scissor[0] = x;
        scissor[1] = y;
        scissor[2] = width;
        scissor[3] = height;
        gxtkGraphics::SetScissor(x, y, width, height);
    }
    void DrawOval(float x, float y, float width, float height) override {
        oval[0] = x;
        oval[1] = y;
        oval[2] = width;
        oval[3] = height;
        gxtkGraphics::DrawOval(x, y, width, height);
    }
    void ReadPixels(int* pixels, int length, int x, int y, int width, int height, int offset, int pitch) override {
        readPitch = pitch;
        gxtkGraphics::ReadPixels(pixels, length, x, y, width, height, offset, pitch);
    }
};

class Drawing : public HeadlessGraphicsTest {
protected:
    // The same object as g, with the recording type. The base class deletes it through g, so it
    // must not be deleted here as well.
    RecordingGraphics* rec = nullptr;
    void SetUp() override {
        HeadlessGraphicsTest::SetUp();
        rec = new RecordingGraphics();
        // Replaces the plain renderer made by the base SetUp and begins a new frame, so that the
        // counts start with the recorder.
        UseRenderer(rec);
    }
    // Where the context's matrix sends (x, y).
    static void Map(float x, float y, float* outX, float* outY) {
        const c_GraphicsContext& c = *bb_graphics_context;
        *outX = x * c.m_Ix + y * c.m_Jx + c.m_Tx;
        *outY = x * c.m_Iy + y * c.m_Jy + c.m_Ty;
    }
};

// The transform added last is applied to the point first. (1, 0) is turned by 90 degrees to (0,
// -1) and then moved to (10, -1), so with y down a positive angle turns counter-clockwise on
// screen.
TEST_F(Drawing, TranslateThenRotateComposesOnTheInnerSide) {
    bb_graphics_Translate(10, 0);
    bb_graphics_Rotate(90);
    float x, y;
    Map(1, 0, &x, &y);
    EXPECT_NEAR(x, 10, 1e-5);
    EXPECT_NEAR(y, -1, 1e-5);
    bb_graphics_Scale(2, 3);
    Map(1, 1, &x, &y);  // scaled to (2, 3), turned to (3, -2), moved to (13, -2)
    EXPECT_NEAR(x, 13, 1e-5);
    EXPECT_NEAR(y, -2, 1e-5);
    EXPECT_EQ(bb_graphics_context->m_Transformed, 1);
}

// Transforms change the context's matrix and mark it as dirty; the next draw hands it to the
// renderer once. The ten moves of (1, 2) therefore arrive as a single (10, 20), and the line and
// ellipse send nothing. Rotate marks the matrix again, which gives the second call.
TEST_F(Drawing, ManyTransformsCostOneSetMatrixAtTheNextDraw) {
    EXPECT_EQ(rec->setMatrixCalls, 0);
    for (int i = 0; i < 10; ++i) bb_graphics_Translate(1, 2);
    EXPECT_EQ(rec->setMatrixCalls, 0);
    bb_graphics_DrawRect(0, 0, 1, 1);
    bb_graphics_DrawLine(0, 0, 1, 1);
    bb_graphics_DrawEllipse(0, 0, 1, 1);
    EXPECT_EQ(rec->setMatrixCalls, 1);
    EXPECT_EQ(rec->m_Tx, 10);
    EXPECT_EQ(rec->m_Ty, 20);
    bb_graphics_Rotate(30);
    bb_graphics_DrawRect(0, 0, 1, 1);
    EXPECT_EQ(rec->setMatrixCalls, 2);
}

TEST_F(Drawing, ScissorIsTruncatedToWholePixels) {
    bb_graphics_SetScissor(0.9f, 0.9f, 10.9f, 10.9f);
    // Each number is cut on its own, so the right edge lands on 0 + 10 = 10, although 0.9 + 10.9
    // is 11.8. The context keeps the fractions.
    EXPECT_EQ(std::vector<int>(rec->scissor, rec->scissor + 4), (std::vector<int>{0, 0, 10, 10}));
    EXPECT_FLOAT_EQ(bb_graphics_context->m_ScissorWidth, 10.9f);
}

TEST_F(Drawing, EllipseIsTheOvalOfItsBoundingRectangle) {
    bb_graphics_DrawEllipse(50, 50, 10, 5);
    // Centre and radii become a corner and full sizes: 50 - 10 = 40 and 50 - 5 = 45, then 20 x 10.
    EXPECT_EQ(std::vector<float>(rec->oval, rec->oval + 4), (std::vector<float>{40, 45, 20, 10}));
}

TEST_F(Drawing, ReadPixelsPitchZeroMeansTheWidth) {
    int pixels[12] = {};
    // Three columns by four rows at a pitch of 3 fill the 12 elements exactly.
    bb_graphics_ReadPixels(pixels, 12, 0, 0, 3, 4, 0, 0);
    EXPECT_EQ(rec->readPitch, 3);
    bb_graphics_ReadPixels(pixels, 12, 0, 0, 2, 2, 0, 5);
    EXPECT_EQ(rec->readPitch, 5);
}

TEST_F(Drawing, FrameStartResetsEveryState) {
    bb_graphics_SetColor(1, 2, 3);
    bb_graphics_SetAlpha(0.5f);
    bb_graphics_SetBlend(BLEND_ADDITIVE);
    bb_graphics_SetScissor(1, 1, 5, 5);
    bb_graphics_Rotate(10);
    // Left without a pop on purpose: the new frame must empty the stack by itself.
    bb_graphics_PushMatrix();
    bb_graphics_EndRender();
    // The renderer's frame begins before the API's, which already sends it colour, blend and
    // scissor; the scissor needs the new window size.
    rec->BeginRender();
    bb_graphics_BeginRender();
    const c_GraphicsContext& c = *bb_graphics_context;
    EXPECT_EQ(bb_graphics_renderDevice, rec);
    EXPECT_EQ(c.m_MatrixSp, 0);
    EXPECT_EQ(c.m_Transformed, 0);
    // Dirty although the matrix is the identity again, because the renderer may still hold one
    // from the last frame. The draw below sends the identity over.
    EXPECT_EQ(c.m_MatrixDirty, 1);
    EXPECT_EQ(std::vector<float>({c.m_Red, c.m_Green, c.m_Blue, c.m_Alpha}), std::vector<float>({255, 255, 255, 1}));
    EXPECT_EQ(c.m_Blend, BLEND_ALPHA);
    EXPECT_EQ(rec->m_Color, 0xffffffffu);
    EXPECT_EQ(std::vector<int>(rec->scissor, rec->scissor + 4), (std::vector<int>{0, 0, 640, 480}));
    bb_graphics_DrawRect(0, 0, 1, 1);
    EXPECT_FALSE(rec->m_Transformed);
}

TEST_F(Drawing, WithoutARenderDeviceNothingIsDrawnButStateIsKept) {
    bb_graphics_EndRender();
    WriteTestPng(dir.File("one.png"), 4, 4, 4, ColumnsRgba(4, 4, {RED}));
    c_Image* image = bb_graphics_LoadImage(dir.Path("one.png"), 1, 0);  // loading needs only the device
    ASSERT_NE(image, nullptr);
    int pixels[4] = {7, 7, 7, 7};
    bb_graphics_Cls(1, 2, 3);
    bb_graphics_DrawRect(0, 0, 1, 1);
    bb_graphics_DrawLine(0, 0, 1, 1);
    bb_graphics_DrawEllipse(0, 0, 1, 1);
    bb_graphics_DrawImage(image, 0, 0, 0);
    bb_graphics_DrawImage2(image, 0, 0, 45, 2, 2, 0);
    bb_graphics_ReadPixels(pixels, 4, 0, 0, 2, 2, 0, 0);
    bb_graphics_SetColor(9, 8, 7);
    bb_graphics_Translate(3, 4);
    // The draws and the read return before they reach the renderer: no vertices, no matrix and no
    // pitch were recorded. SetColor and Translate still change the context, and DrawImage2 leaves
    // no entry on the stack.
    EXPECT_EQ(rec->m_PrimCount, 0);
    EXPECT_EQ(rec->m_DrawCalls, 0);
    EXPECT_EQ(rec->setMatrixCalls, 0);
    EXPECT_EQ(rec->readPitch, -1);
    EXPECT_EQ(bb_graphics_context->m_Red, 9);
    EXPECT_EQ(bb_graphics_context->m_Tx, 3);
    EXPECT_EQ(bb_graphics_context->m_MatrixSp, 0);
    delete image;
}

TEST_F(Drawing, MatrixStackHoldsThirtyTwoAndIgnoresMore) {
    for (int i = 0; i < MATRIX_STACK_DEPTH; ++i) {
        bb_graphics_SetMatrix(1, 0, 0, 1, float(i), 0);
        EXPECT_TRUE(bb_graphics_PushMatrix()) << i;
    }
    bb_graphics_SetMatrix(1, 0, 0, 1, 99, 0);
    EXPECT_FALSE(bb_graphics_PushMatrix());
    // m_MatrixSp counts floats, not matrices, so a full stack is compared with
    // MATRIX_STACK_FLOATS. The refused push returns false and changes neither the stack nor the
    // current matrix.
    EXPECT_EQ(bb_graphics_context->m_MatrixSp, MATRIX_STACK_FLOATS);
    EXPECT_EQ(bb_graphics_context->m_Tx, 99);
    for (int i = MATRIX_STACK_DEPTH - 1; i >= 0; --i) {
        EXPECT_TRUE(bb_graphics_PopMatrix());
        EXPECT_EQ(bb_graphics_context->m_Tx, float(i));
    }
    // A pop from the empty stack also returns false and keeps the matrix that the last successful
    // pop restored.
    EXPECT_FALSE(bb_graphics_PopMatrix());
    EXPECT_EQ(bb_graphics_context->m_MatrixSp, 0);
    EXPECT_EQ(bb_graphics_context->m_Tx, 0);
}

class DrawingImages : public Drawing {
protected:
    c_Image* image = nullptr;
    void SetUp() override {
        Drawing::SetUp();
        // Four frames side by side on a 64 x 16 surface are 16 x 16 each, and the middle handle
        // puts their origin at (8, 8).
        image = (new c_Image())->p_Init(g->CreateSurface(64, 16), 4, IMAGE_MIDHANDLE);
        image->m_Surface->m_UScale = 1.0f / 64;
        image->m_Surface->m_VScale = 1.0f / 16;
    }
    void TearDown() override {
        // The image goes first, while the renderer that made its surface still exists.
        delete image;
        Drawing::TearDown();
    }
    // Position and texture coordinates of the four vertices from `first` on. Quad n of a batch
    // starts at vertex 4 * n, so two quads can be compared in one check.
    std::vector<float> Corners(int first) const {
        std::vector<float> out;
        for (int i = first; i < first + 4; ++i) {
            const gxtkVertex& v = rec->m_Vertices[i];
            out.insert(out.end(), {v.x, v.y, v.u, v.v});
        }
        return out;
    }
};

TEST_F(DrawingImages, DrawImageTwoWithoutTurnOrScaleMatchesDrawImage) {
    bb_graphics_Translate(3.5f, -2);
    bb_graphics_DrawImage(image, 100.25f, 50, 2);
    bb_graphics_DrawImage2(image, 100.25f, 50, 0, 1, 1, 2);
    EXPECT_EQ(rec->m_PrimCount, 8);
    // Compared exactly, with no tolerance: both routes must give the same floats. The left edge is
    // 100.25 less the handle's 8 plus the move of 3.5, and frame 2 begins at pixel 2 * 16 = 32 of
    // the surface.
    EXPECT_EQ(Corners(0), Corners(4));
    EXPECT_FLOAT_EQ(rec->m_Vertices[0].x, 100.25f - 8 + 3.5f);
    EXPECT_FLOAT_EQ(rec->m_Vertices[0].u, 32.0f / 64);
    EXPECT_EQ(bb_graphics_context->m_Tx, 3.5f);  // restored after the draw
    EXPECT_EQ(bb_graphics_context->m_MatrixSp, 0);
}

TEST_F(DrawingImages, FramesOutsideTheImageDrawNothing) {
    // Valid frames are 0 to 3, so 4 and -1 are the nearest values outside on either side.
    // DrawImage2 must also leave the stack empty when it refuses a frame.
    bb_graphics_DrawImage(image, 0, 0, 4);
    bb_graphics_DrawImage(image, 0, 0, -1);
    bb_graphics_DrawImage2(image, 0, 0, 0, 1, 1, 99);
    bb_graphics_DrawImage(nullptr, 0, 0, 0);
    EXPECT_EQ(rec->m_PrimCount, 0);
    EXPECT_EQ(bb_graphics_context->m_MatrixSp, 0);
}

TEST_F(DrawingImages, WholeSurfaceImagesDrawTheSurface) {
    // A single frame without a middle handle covers its surface exactly, which sets
    // IMAGE_WHOLE_SURFACE. Vertex 2 is the far corner: (5 + 20, 6 + 10).
    c_Image* whole = (new c_Image())->p_Init(g->CreateSurface(20, 10), 1, 0);
    ASSERT_TRUE(whole->m_Flags & IMAGE_WHOLE_SURFACE);
    whole->m_Surface->m_UScale = 1.0f / 32;
    whole->m_Surface->m_VScale = 1.0f / 16;
    bb_graphics_DrawImage(whole, 5, 6, 0);
    EXPECT_EQ(rec->m_Vertices[2].x, 25);
    EXPECT_EQ(rec->m_Vertices[2].y, 16);
    EXPECT_FLOAT_EQ(rec->m_Vertices[2].u, 20.0f / 32);
    delete whole;
}

TEST_F(DrawingImages, AFullMatrixStackSkipsDrawImageTwoAndKeepsTheStack) {
    for (int i = 0; i < MATRIX_STACK_DEPTH; ++i) {
        bb_graphics_SetMatrix(1, 0, 0, 1, float(i), 0);
        bb_graphics_PushMatrix();
    }
    bb_graphics_SetMatrix(1, 0, 0, 1, 50, 0);
    // DrawImage2 saves the matrix on the stack around its own transforms. With no room to save it,
    // the draw is left out, as the matrix could not be restored afterwards. The pop below then
    // returns the top entry, 31, so nothing was overwritten or removed.
    bb_graphics_DrawImage2(image, 10, 10, 30, 2, 2, 0);
    EXPECT_EQ(rec->m_PrimCount, 0);
    EXPECT_EQ(bb_graphics_context->m_Tx, 50);
    EXPECT_TRUE(bb_graphics_PopMatrix());
    EXPECT_EQ(bb_graphics_context->m_Tx, MATRIX_STACK_DEPTH - 1);
}

// The default font comes from "vorp_font.png" in the data directory.
class DefaultFont : public Drawing {
protected:
    std::string oldDir;
    void SetUp() override {
        Drawing::SetUp();
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldDir = buf;
        // The font is looked for relative to the working directory, so the test moves into the
        // empty temporary directory, where no font exists until a test writes one.
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back for later tests,
        // and before dir removes the directory.
        ASSERT_EQ(chdir(oldDir.c_str()), 0);
        Drawing::TearDown();
    }
};

TEST_F(DefaultFont, MissingFileLeavesNoFont) {
    bb_graphics_SetFont(nullptr, 65);
    EXPECT_EQ(bb_graphics_context->m_Font, nullptr);
    // The 65 is not used for the default font: its first character is 32 even when the file is
    // missing.
    EXPECT_EQ(bb_graphics_context->m_FirstChar, 32);
}

TEST_F(DefaultFont, LoadedOnceAsNinetySixPaddedCells) {
    ASSERT_EQ(mkdir("data", 0755), 0);
    // Each of the 96 cells is 10 pixels wide with a border of one pixel on both sides. That leaves
    // a width of 8, and frame 1 starts at 10 + 1 = 11.
    WriteTestPng("data/vorp_font.png", 96 * 10, 12, 4, std::vector<unsigned char>(96 * 10 * 12 * 4, 255));
    bb_graphics_SetFont(nullptr, 65);
    c_Image* font = bb_graphics_context->m_Font;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, bb_graphics_context->m_DefaultFont);
    EXPECT_EQ(bb_graphics_context->m_FirstChar, 32);
    EXPECT_EQ(font->p_Frames(), 96);
    EXPECT_EQ(font->m_Width, 8);
    EXPECT_EQ(font->m_Frames[1].m_X, 11);
    c_Image other;
    bb_graphics_SetFont(&other, 65);
    EXPECT_EQ(bb_graphics_context->m_Font, &other);
    EXPECT_EQ(bb_graphics_context->m_FirstChar, 65);
    // Also takes the context's pointer off the local image before that goes out of scope.
    bb_graphics_SetFont(nullptr, 0);
    EXPECT_EQ(bb_graphics_context->m_Font, font);  // not loaded again
}

TEST(GraphicsGlobals, InitClearsTheDevicesAndMakesAFreshContext) {
    TestHost host;
    gxtkGraphics renderer;
    bb_graphics_SetGraphicsDevice(&renderer);
    bb_graphics_BeginRender();
    bb_graphics_Translate(5, 5);
    c_Image::m_DefaultFlags = 3;
    // The renderer is a local here, so the globals must let go of it before the test returns. The
    // fresh context has alpha 0, not 1: the drawing defaults arrive with bb_graphics_BeginRender.
    bb_graphics_InitGlobals();
    EXPECT_EQ(bb_graphics_device, nullptr);
    EXPECT_EQ(bb_graphics_renderDevice, nullptr);
    EXPECT_EQ(bb_graphics_context->m_Tx, 0);
    EXPECT_EQ(bb_graphics_context->m_Alpha, 0);
    EXPECT_EQ(bb_graphics_context->m_Font, nullptr);
    EXPECT_EQ(c_Image::m_DefaultFlags, 0);
}

}  // namespace
