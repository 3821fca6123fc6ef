// The renderer and the drawing API in a real window: what reaches the
// framebuffer, read back with glReadPixels.
#include <GL/gl.h>

#include "tests/graphics/graphics_test_util.h"

namespace {

using RenderPixels = GLWindowTest;

// The far edges are exclusive: x runs from 10 to 10 + 30 - 1 = 39 and y from 20 to 34, so column
// 40 and row 35 stay black.
TEST_F(RenderPixels, RectCoversExactlyItsPixels) {
    bb_graphics_SetColor(255, 0, 0);
    bb_graphics_DrawRect(10, 20, 30, 15);
    ExpectPixels({{10, 20, RED}, {39, 34, RED}, {25, 27, RED}, {9, 20, BLACK}, {40, 20, BLACK},
                   {10, 19, BLACK}, {10, 35, BLACK}});
}

TEST_F(RenderPixels, OvalFillsTheInscribedEllipse) {
    bb_graphics_SetColor(0, 255, 0);
    g->DrawOval(100, 100, 80, 40);  // centre (140, 120), radii 40 and 20
    // The probe (102, 102) is inside the bounding box but outside the curve: (38/40)² + (18/20)²
    // is about 1.71, more than 1.
    ExpectPixels({{140, 120, GREEN}, {102, 120, GREEN}, {177, 120, GREEN}, {140, 102, GREEN}, {140, 137, GREEN},
                   {102, 102, BLACK}, {177, 137, BLACK}, {98, 120, BLACK}, {140, 142, BLACK}});
}

// Unlike DrawOval, which takes a corner and a size, this call spans 60 ± 20 across and 60 ± 10
// down.
TEST_F(RenderPixels, EllipseIsGivenByCentreAndRadii) {
    bb_graphics_DrawEllipse(60, 60, 20, 10);
    ExpectPixels({{60, 60, WHITE_RGB}, {42, 60, WHITE_RGB}, {60, 68, WHITE_RGB}, {38, 60, BLACK}, {60, 72, BLACK}});
}

TEST_F(RenderPixels, LinesAndPointsHitTheirPixels) {
    bb_graphics_SetColor(0, 0, 255);
    // The half coordinates are pixel centres, so the line lies in row 50 alone and does not waver
    // between two rows.
    bb_graphics_DrawLine(10.5f, 50.5f, 40.5f, 50.5f);
    g->DrawPoint(70.5f, 70.5f);
    ExpectPixels({{20, 50, BLUE}, {35, 50, BLUE}, {20, 49, BLACK}, {20, 51, BLACK}, {45, 50, BLACK},
                   {70, 70, BLUE}, {71, 70, BLACK}, {70, 71, BLACK}});
}

TEST_F(RenderPixels, TrianglesAndLargerPolygonsAreFilled) {
    const float triangle[] = {10, 10, 50, 10, 10, 50};
    const float pentagon[] = {100, 10, 140, 10, 150, 40, 120, 60, 90, 40};
    // The count is of floats, not vertices: three points make 6. The slanted side is x + y = 60,
    // so (15, 15) is inside and (45, 45) outside.
    g->DrawPoly(triangle, 6);
    g->DrawPoly(pentagon, 10);
    ExpectPixels({{15, 15, WHITE_RGB}, {45, 45, BLACK}, {120, 30, WHITE_RGB}, {120, 55, WHITE_RGB},
                   {95, 15, BLACK}, {145, 55, BLACK}});
}

TEST_F(RenderPixels, AlphaBlendingOfPremultipliedColour) {
    bb_graphics_DrawRect(0, 0, 100, 100);  // white
    bb_graphics_SetColor(255, 0, 0);
    bb_graphics_SetAlpha(0.5f);
    bb_graphics_DrawRect(0, 0, 50, 50);
    // src (127, 0, 0) plus white times (1 - 127/255)
    EXPECT_TRUE(Near(Pixel(10, 10), Rgb{255, 128, 128}, 1)) << Pixel(10, 10);
    // At alpha 0 the premultiplied source is zero and the destination keeps its full weight, so
    // the white stays exact.
    bb_graphics_SetAlpha(0);
    bb_graphics_DrawRect(50, 50, 50, 50);
    EXPECT_EQ(Pixel(60, 60), WHITE_RGB);
}

// Colours are scaled by alpha and then added: 100 + 50 = 150 at full alpha, 100 + 25 = 125 at
// half, and nothing at zero. Only the half-alpha case can round, hence its tolerance of 1.
TEST_F(RenderPixels, AdditiveBlendingAddsPremultipliedColour) {
    bb_graphics_SetColor(100, 100, 100);
    bb_graphics_DrawRect(0, 0, 100, 100);
    bb_graphics_SetBlend(BLEND_ADDITIVE);
    bb_graphics_SetColor(50, 60, 70);
    bb_graphics_DrawRect(0, 0, 50, 50);
    bb_graphics_SetAlpha(0.5f);
    bb_graphics_DrawRect(50, 0, 50, 50);
    bb_graphics_SetAlpha(0);
    bb_graphics_DrawRect(0, 50, 50, 50);
    EXPECT_EQ(Pixel(10, 10), (Rgb{150, 160, 170}));
    EXPECT_TRUE(Near(Pixel(60, 10), Rgb{125, 130, 135}, 1)) << Pixel(60, 10);
    EXPECT_EQ(Pixel(10, 60), (Rgb{100, 100, 100}));
}

TEST_F(RenderPixels, ScissorCountsYFromTheTopAndTheWholeWindowTurnsItOff) {
    bb_graphics_SetScissor(10, 20, 30, 40);
    // The clear is limited by the scissor too: it reddens columns 10 to 39 and rows 20 to 59 and
    // leaves the rest black. OpenGL counts scissor rows from the bottom, so a missed flip would
    // move the box.
    bb_graphics_Cls(255, 0, 0);
    bb_graphics_SetColor(0, 255, 0);
    bb_graphics_DrawRect(0, 0, 100, 30);
    ExpectPixels({{10, 20, GREEN}, {39, 29, GREEN}, {39, 30, RED}, {39, 59, RED}, {9, 20, BLACK},
                   {40, 30, BLACK}, {20, 19, BLACK}, {20, 60, BLACK}, {50, 10, BLACK}});
    bb_graphics_SetScissor(0, 0, WIDTH, HEIGHT);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    bb_graphics_Cls(0, 0, 255);
    ExpectPixels({{0, 0, BLUE}, {WIDTH - 1, HEIGHT - 1, BLUE}});
}

// The first rectangle is still waiting in the batch when Cls comes. Were it kept and drawn after
// the clear, (10, 10) would be white.
TEST_F(RenderPixels, ClsDropsDrawsThatWereNotFlushed) {
    bb_graphics_DrawRect(0, 0, 50, 50);
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_SetColor(0, 255, 0);
    bb_graphics_DrawRect(60, 0, 10, 10);
    ExpectPixels({{10, 10, BLACK}, {65, 5, GREEN}});
}

TEST_F(RenderPixels, AFrameStartsWhiteOpaqueAlphaBlendedUntransformedAndUnclipped) {
    bb_graphics_SetColor(10, 20, 30);
    bb_graphics_SetAlpha(0.25f);
    bb_graphics_SetBlend(BLEND_ADDITIVE);
    bb_graphics_SetScissor(0, 0, 5, 5);
    bb_graphics_Translate(100, 100);
    bb_graphics_Rotate(45);
    // Left without its PopMatrix on purpose of the check below: the next frame must start with an
    // empty matrix stack as well as default state.
    bb_graphics_PushMatrix();
    bb_graphics_EndRender();
    BeginFrame();
    bb_graphics_DrawRect(20, 30, 10, 10);
    const Rgb grey{128, 128, 128};
    bb_graphics_SetColor(grey.r, grey.g, grey.b);
    bb_graphics_DrawRect(100, 100, 50, 50);
    bb_graphics_SetColor(0, 0, 0);
    bb_graphics_DrawRect(110, 110, 10, 10);  // covers the grey only when alpha-blended
    ExpectPixels({{20, 30, WHITE_RGB}, {29, 39, WHITE_RGB}, {30, 40, BLACK}, {19, 30, BLACK}, {115, 115, BLACK},
                   {140, 140, grey}});
    EXPECT_EQ(bb_graphics_context->m_MatrixSp, 0);
}

// Two full batches go out as they fill and Flush sends the last 10 quads, which makes three draw
// calls.
TEST_F(RenderPixels, ManyQuadsOverflowingABatchAllArrive) {
    const int count = MAX_BATCH_QUADS * 2 + 10;
    // Forty 4-pixel squares to a row, 8 pixels apart, so the gaps between them, such as (5, 5),
    // stay black.
    for (int i = 0; i < count; ++i) bb_graphics_DrawRect(float(i % 40) * 8, float(i / 40) * 8, 4, 4);
    g->Flush();
    EXPECT_EQ(g->m_DrawCalls, 3);
    // A step of 37 shares no factor with the 40 columns, so the samples move across the columns
    // instead of staying in one.
    for (int i = 0; i < count; i += 37) EXPECT_EQ(Pixel((i % 40) * 8 + 1, (i / 40) * 8 + 1), WHITE_RGB) << i;
    EXPECT_EQ(Pixel(5, 5), BLACK);
}

// Textured quads: a strip of four 8 x 8 frames, red, green, blue, white.
class TexturedPixels : public RenderPixels {
protected:
    c_Image* strip = nullptr;
    void SetUp() override {
        RenderPixels::SetUp();
        // A skip in the base SetUp returns only from that function, so it must be checked here
        // before anything is loaded. The strip then stays null, which delete accepts.
        if (IsSkipped()) return;
        WriteTestPng(dir.File("strip.png"), 32, 8, 4, ColumnsRgba(32, 8, {RED, GREEN, BLUE, WHITE_RGB}));
        strip = bb_graphics_LoadImage(dir.Path("strip.png"), 4, 0);
        ASSERT_NE(strip, nullptr);
    }
    void TearDown() override {
        delete strip;
        RenderPixels::TearDown();
    }
};

TEST_F(TexturedPixels, FrameSelectsItsCell) {
    // Frames are drawn in reverse, so position and frame number cannot be confused: x 0 shows
    // frame 3 (white) and x 60 frame 0 (red).
    for (int frame = 0; frame < 4; ++frame) bb_graphics_DrawImage(strip, 20.0f * frame, 0, 3 - frame);
    ExpectPixels({{4, 4, WHITE_RGB}, {24, 4, BLUE}, {44, 4, GREEN}, {64, 4, RED}, {0, 0, WHITE_RGB},
                   {7, 7, WHITE_RGB}, {8, 4, BLACK}, {4, 8, BLACK}});
}

TEST_F(TexturedPixels, HandleLandsOnThePosition) {
    // With the handle at (4, 4), an 8 x 8 frame drawn at 100 covers 96 to 103 on both axes.
    strip->p_SetHandle(4, 4);
    bb_graphics_DrawImage(strip, 100, 100, 1);
    ExpectPixels({{96, 96, GREEN}, {103, 103, GREEN}, {95, 100, BLACK}, {104, 100, BLACK}});
}

TEST_F(TexturedPixels, RotationTurnsCounterClockwiseAboutTheHandle) {
    // A 16 x 8 image: left half red, right half green, handle at the centre.
    WriteTestPng(dir.File("halves.png"), 16, 8, 4, ColumnsRgba(16, 8, {RED, GREEN}));
    c_Image* halves = bb_graphics_LoadImage(dir.Path("halves.png"), 1, IMAGE_MIDHANDLE);
    ASSERT_NE(halves, nullptr);
    // The arguments after the position are the angle in degrees, the two scales and the frame. The
    // turned image is 8 wide and 16 high, covering x 96 to 103 and y 92 to 107.
    bb_graphics_DrawImage2(halves, 100, 100, 90, 1, 1, 0);
    // Turned a quarter counter-clockwise: the right (green) half now points up.
    ExpectPixels({{101, 94, GREEN}, {98, 97, GREEN}, {101, 105, RED}, {98, 102, RED}, {94, 100, BLACK},
                   {105, 100, BLACK}, {100, 91, BLACK}, {100, 108, BLACK}});
    delete halves;
}

TEST_F(TexturedPixels, ScaleStretchesAboutTheHandle) {
    strip->p_SetHandle(0, 8);  // bottom-left corner
    // Scaled by 3 and 2, the cell is 24 x 16 and stands on the handle: x 50 to 73, y 84 to 99.
    bb_graphics_DrawImage2(strip, 50, 100, 0, 3, 2, 2);
    // Probes away from the cell's sides, where filtering reads the next cell.
    ExpectPixels({{51, 99, BLUE}, {72, 85, BLUE}, {60, 90, BLUE}, {74, 90, BLACK}, {60, 83, BLACK},
                   {60, 100, BLACK}});
}

TEST_F(TexturedPixels, DrawPoly2MapsSourcePixels) {
    // A quad showing the green cell (source x 8), drawn 16 x 16.
    const float quad[] = {10, 10, 0, 0, 26, 10, 8, 0, 26, 26, 8, 8, 10, 26, 0, 8};
    // Each vertex is x, y, u, v, so 16 floats make four. The u values count from the source x: 0
    // to 8 reads texture columns 8 to 15, the green cell.
    g->DrawPoly2(quad, 16, strip->m_Surface, 8, 0);
    ExpectPixels({{12, 12, GREEN}, {24, 24, GREEN}, {27, 12, BLACK}});
}

// Half alpha turns the white draw colour into about 127 before it multiplies the texture, and the
// black behind adds nothing. Applying alpha a second time would give about 64.
TEST_F(TexturedPixels, TextureColourIsModulatedByThePremultipliedColour) {
    bb_graphics_SetAlpha(0.5f);
    bb_graphics_DrawImage(strip, 0, 0, 3);  // white cell at half alpha over black
    EXPECT_TRUE(Near(Pixel(4, 4), Rgb{127, 127, 127}, 1)) << Pixel(4, 4);
}

}  // namespace
