// The renderer's batch rules, vertex contents and draw-call counts, headless:
// batches form and flushes are counted without an OpenGL context.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "tests/graphics/graphics_test_util.h"

namespace {

class Batching : public HeadlessGraphicsTest {
protected:
    std::unique_ptr<gxtkSurface> a, b;
    void SetUp() override {
        HeadlessGraphicsTest::SetUp();
        a.reset(g->CreateSurface(8, 8));
        b.reset(g->CreateSurface(8, 8));
    }
    void Rects(int n) {
        for (int i = 0; i < n; ++i) g->DrawRect(float(i), 0, 1, 1);
    }
    // Reads the packed colour in memory order: bytes 0 to 3 are red, green, blue and alpha.
    // Copying the bytes keeps the check independent of how the machine orders an integer.
    unsigned char ColourByte(int vertex, int byte) const {
        unsigned char bytes[4];
        std::memcpy(bytes, &g->m_Vertices[vertex].colour, 4);
        return bytes[byte];
    }
};

TEST_F(Batching, QuadIndexTableIsFilledOnce) {
    // Steps of 85 visit quads 0, 85, 170 and 255, so the first and the last entry are both
    // covered. Each quad is two triangles sharing the diagonal from corner 0 to corner 2; quad 255
    // uses vertices 1020 to 1023.
    for (int q = 0; q < MAX_BATCH_QUADS; q += 85) {
        const uint16_t* i = &g->m_QuadIndices[q * 6];
        uint16_t k = uint16_t(4 * q);
        EXPECT_EQ(std::vector<uint16_t>(i, i + 6), (std::vector<uint16_t>{k, uint16_t(k + 1), uint16_t(k + 2), k,
                                                                         uint16_t(k + 2), uint16_t(k + 3)}));
    }
}

TEST_F(Batching, TwoHundredFiftySixQuadsAreOneCallAndTheNextStartsANewBatch) {
    Rects(MAX_BATCH_QUADS);
    EXPECT_EQ(g->m_PrimCount, MAX_BATCH_VERTICES);
    // A full batch is not drawn at once. It waits for the quad that no longer fits, and EndRender
    // draws what is left, here that single quad.
    EXPECT_EQ(g->m_DrawCalls, 0);
    Rects(1);
    EXPECT_EQ(g->m_DrawCalls, 1);
    EXPECT_EQ(g->m_PrimCount, 4);
    g->EndRender();
    EXPECT_EQ(g->m_DrawCalls, 2);
}

TEST_F(Batching, TwoThousandFiveHundredQuadsOfOneTextureTakeTenCalls) {
    // 2500 quads are nine full batches of 256 (2304) and 196 more, which the explicit Flush draws
    // as the tenth call.
    for (int i = 0; i < 2500; ++i) g->DrawSurface2(a.get(), float(i % 100), float(i / 100), 0, 0, 8, 8);
    g->Flush();
    EXPECT_EQ(g->m_DrawCalls, 10);
}

TEST_F(Batching, TextureChangesFlushAtEveryChange) {
    // The first draw finds nothing pending, so six alternating draws give five flushes and leave
    // the sixth quad waiting with texture b.
    for (int i = 0; i < 6; ++i) g->DrawSurface(i % 2 ? b.get() : a.get(), 0, 0);
    EXPECT_EQ(g->m_Flushes, 5);
    EXPECT_EQ(g->m_PrimSurface, b.get());
    g->DrawRect(0, 0, 1, 1);  // same kind, no texture
    EXPECT_EQ(g->m_Flushes, 6);
    EXPECT_EQ(g->m_PrimSurface, nullptr);
}

// Colour, alpha and matrix are worked into the vertices as they are added, so quads with different
// values can share a batch: 50 quads make 200 vertices.
TEST_F(Batching, ColourAlphaAndMatrixChangesNeverFlush) {
    for (int i = 0; i < 50; ++i) {
        g->SetColor(float(i), 0, 0);
        g->SetAlpha(i % 2 ? 0.5f : 1.0f);
        g->SetMatrix(1, 0, 0, 1, float(i), 0);
        g->DrawSurface(a.get(), 0, 0);
    }
    EXPECT_EQ(g->m_Flushes, 0);
    EXPECT_EQ(g->m_PrimCount, 200);
}

// Each case leaves pending quads and then does one thing.
TEST_F(Batching, StateThatOpenGLHoldsFlushesAndClsOrBeginRenderDrop) {
    int pixels[4] = {};
    struct Case {
        const char* name;
        std::function<void(gxtkGraphics*, gxtkSurface*)> act;
        // True when the pending quads must be drawn before the action, false when they are thrown
        // away. Either way the batch is empty afterwards.
        bool drawn;
    } cases[] = {
        {"SetBlend", [](gxtkGraphics* r, gxtkSurface*) { r->SetBlend(BLEND_ADDITIVE); }, true},
        {"SetScissor", [](gxtkGraphics* r, gxtkSurface*) { r->SetScissor(1, 2, 3, 4); }, true},
        {"ReadPixels", [&](gxtkGraphics* r, gxtkSurface*) { r->ReadPixels(pixels, 4, 0, 0, 2, 2, 0, 2); }, true},
        {"WritePixels2", [&](gxtkGraphics* r, gxtkSurface* s) { r->WritePixels2(s, pixels, 4, 0, 0, 2, 2, 0, 2); },
         true},
        {"EndRender", [](gxtkGraphics* r, gxtkSurface*) { r->EndRender(); }, true},
        {"Cls", [](gxtkGraphics* r, gxtkSurface*) { r->Cls(0, 0, 0); }, false},
        {"BeginRender", [](gxtkGraphics* r, gxtkSurface*) { r->BeginRender(); }, false},
    };
    for (const Case& c : cases) {
        Rects(3);
        // The cases share one renderer, so the count is taken anew before each action.
        long long calls = g->m_DrawCalls;
        c.act(g, a.get());
        EXPECT_EQ(g->m_DrawCalls, calls + (c.drawn ? 1 : 0)) << c.name;
        EXPECT_EQ(g->m_PrimCount, 0) << c.name;
    }
}

TEST_F(Batching, KindChangesFlush) {
    g->DrawRect(0, 0, 1, 1);
    g->DrawLine(0, 0, 1, 1);
    g->DrawLine(0, 0, 1, 1);
    g->DrawPoint(0, 0);
    // The first line flushes the rectangle, the second line joins the first, and the point flushes
    // both lines. The point itself is still pending.
    EXPECT_EQ(g->m_Flushes, 2);
    EXPECT_EQ(g->m_PrimType, PRIM_POINTS);
}

TEST_F(Batching, EmptyOrOversizedPolygonNeitherDrawsNorFlushes) {
    g->DrawRect(0, 0, 1, 1);
    // One point more than a batch can hold. The lengths passed to DrawPoly count floats, two to a
    // point, so the single float in `one` does not make up even one point.
    std::vector<float> huge(2 * (MAX_BATCH_VERTICES + 1), 1.0f);
    const float one[] = {5};
    g->DrawPoly(nullptr, 0);
    g->DrawPoly(one, 1);
    g->DrawPoly(huge.data(), int(huge.size()));
    // A length of 0 must return before the texture is compared, or the change from no texture to a
    // would flush the rectangle.
    g->DrawPoly2(huge.data(), 0, a.get(), 0, 0);
    EXPECT_EQ(g->m_Flushes, 0);
    EXPECT_EQ(g->m_PrimCount, 4);
    EXPECT_EQ(g->m_PrimType, PRIM_QUADS);
}

TEST_F(Batching, SmallPolygonsJoinTheirKindAndLargerOnesDrawOneFanEach) {
    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const float pentagon[] = {0, 0, 2, 0, 3, 1, 1, 2, -1, 1};
    g->DrawRect(0, 0, 1, 1);
    g->DrawPoly(quad, 8);
    EXPECT_EQ(g->m_PrimCount, 8);
    EXPECT_EQ(g->m_Flushes, 0);
    for (int i = 0; i < 3; ++i) g->DrawPoly(pentagon, 10);
    // Above four corners m_PrimType is the number of corners. The three pentagons share a batch of
    // 15 vertices, yet Flush needs one call for each, since separate fans cannot be joined in one.
    EXPECT_EQ(g->m_PrimType, 5);
    EXPECT_EQ(g->m_PrimCount, 15);
    long long calls = g->m_DrawCalls;
    g->Flush();
    EXPECT_EQ(g->m_DrawCalls, calls + 3);
}

// The counts fit this rule: halve width and height on screen, cut each to a whole number, add
// them, round down to a multiple of 4 and keep the result within 12 and 1024. 31 x 33 gives 15 +
// 16 = 31, so 28; 20 x 20 at scale 2 gives 20 + 20 = 40. The sign of a size does not matter.
TEST_F(Batching, OvalSegmentsFollowTheOnScreenSize) {
    struct Case {
        float w, h, scale;
        int segments;
    } cases[] = {
        {0, 0, 1, 12},      {22, 0, 1, 12},       {24, 0, 1, 12},  {20, 20, 1, 20}, {30, 30, 1, 28},
        {31, 33, 1, 28},    {20, 20, 2, 40},      {2046, 2, 1, 1024}, {1e30f, 1e30f, 1, 1024},
        {-40, -40, 1, 40},
    };
    for (const Case& c : cases) {
        g->SetMatrix(c.scale, 0, 0, c.scale, 0, 0);
        g->DrawOval(0, 0, c.w, c.h);
        EXPECT_EQ(g->m_PrimType, c.segments) << c.w << " x " << c.h << " scale " << c.scale;
        g->Flush();
    }
}

TEST_F(Batching, HugeOvalFillsABatchByItself) {
    g->DrawRect(0, 0, 1, 1);
    g->DrawOval(0, 0, 5000, 5000);
    // This flush is the rectangle's, caused by the change of kind. The second oval is of the same
    // kind but finds no room, so it flushes the first.
    EXPECT_EQ(g->m_Flushes, 1);
    EXPECT_EQ(g->m_PrimCount, MAX_BATCH_VERTICES);
    g->DrawOval(0, 0, 5000, 5000);
    EXPECT_EQ(g->m_Flushes, 2);
}

TEST_F(Batching, OvalStartsRightmostAndRunsCounterClockwiseOnScreen) {
    g->DrawOval(10, 20, 0, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g->m_Vertices[i].x, 10);
        EXPECT_EQ(g->m_Vertices[i].y, 20);
    }
    g->DrawOval(100, 100, 40, 20);  // 28 segments: a new batch
    const gxtkVertex* v = g->m_Vertices;
    EXPECT_FLOAT_EQ(v[0].x, 140);
    EXPECT_FLOAT_EQ(v[0].y, 110);
    EXPECT_LT(v[1].y, v[0].y);  // the next point is above: counter-clockwise with y down
    // The centre is (120, 110) with radii 20 and 10. Vertex 7 of 28 is a quarter turn on, at the
    // top of the oval.
    EXPECT_NEAR(v[7].x, 120, 1e-4);
    EXPECT_NEAR(v[7].y, 100, 1e-4);
}

// The point (1, 1) goes to (2 * 1 + 10, 3 * 1 + 20) = (12, 23). Colours are multiplied by alpha
// and cut: 255 * 0.5 = 127.5 becomes 127 and 128 * 0.5 is 64. With alpha 0 all four bytes are 0,
// whatever the colour.
TEST_F(Batching, VerticesCarryTheTransformedPositionAndPremultipliedColour) {
    g->SetColor(255, 128, 10);
    g->SetAlpha(0.5f);
    g->SetMatrix(2, 0, 0, 3, 10, 20);
    g->DrawPoint(1, 1);
    EXPECT_EQ(g->m_Vertices[0].x, 12);
    EXPECT_EQ(g->m_Vertices[0].y, 23);
    EXPECT_EQ(ColourByte(0, 0), 127);
    EXPECT_EQ(ColourByte(0, 1), 64);
    EXPECT_EQ(ColourByte(0, 2), 5);
    EXPECT_EQ(ColourByte(0, 3), 127);
    g->SetAlpha(0);
    g->DrawPoint(0, 0);
    EXPECT_EQ(g->m_Vertices[1].colour, 0u);
    g->SetMatrix(1, 0, 0, 1, 0, 0);
    EXPECT_FALSE(g->m_Transformed);
}

TEST_F(Batching, TexturedQuadsUseTheSurfaceScales) {
    // The scales turn surface pixels into texture coordinates. They are set by hand to values that
    // do not match the 8 x 8 size, so coordinates worked out from the size instead would fail.
    // Corner 2 lies at pixel (4 + 2, 8 + 3), hence 6 / 16 and 11 / 32.
    a->m_UScale = 1.0f / 16;
    a->m_VScale = 1.0f / 32;
    g->DrawSurface2(a.get(), 5, 6, 4, 8, 2, 3);
    const gxtkVertex* v = g->m_Vertices;
    EXPECT_EQ(v[0].x, 5);
    EXPECT_EQ(v[2].x, 7);
    EXPECT_EQ(v[2].y, 9);
    EXPECT_FLOAT_EQ(v[0].u, 4.0f / 16);
    EXPECT_FLOAT_EQ(v[0].v, 8.0f / 32);
    EXPECT_FLOAT_EQ(v[2].u, 6.0f / 16);
    EXPECT_FLOAT_EQ(v[2].v, 11.0f / 32);
    g->DrawSurface(a.get(), 0, 0);  // the whole 8 x 8 surface
    EXPECT_FLOAT_EQ(v[6].u, 8.0f / 16);
    EXPECT_FLOAT_EQ(v[6].v, 8.0f / 32);
    EXPECT_EQ(g->m_Flushes, 0);
}

TEST_F(Batching, DiscardingTheBatchTextureDrawsItsPendingQuadsAndForgetsIt) {
    g->DrawSurface(a.get(), 0, 0);
    // The pending quad still needs the texture, so it is drawn before the surface goes. The batch
    // must also drop its pointer, which would otherwise dangle.
    a.reset();
    EXPECT_EQ(g->m_DrawCalls, 1);
    EXPECT_EQ(g->m_PrimSurface, nullptr);
    EXPECT_EQ(g->m_PrimCount, 0);
}

TEST_F(Batching, SizeComesFromTheWindowAtEveryBeginRender) {
    EXPECT_EQ(g->Width(), 640);
    EXPECT_EQ(g->Height(), 480);
    host.platform.SetWindowSize(800, 600);
    // The resize is not seen until the next BeginRender, so the size stays the same within a
    // frame.
    EXPECT_EQ(g->Width(), 640);
    g->BeginRender();
    EXPECT_EQ(g->Width(), 800);
    EXPECT_EQ(g->Height(), 600);
}

}  // namespace
