// The renderer's shortcuts (an opaque rectangle over the whole window made a
// clear, opaque untextured batches drawn without blending, a batch drawn
// only around the large opaque rectangle that hides its middle) give exactly
// the pixels of drawing everything blended; window pixels copied into a
// surface and drawn back come back unchanged.
#include <GL/gl.h>

#include <functional>

#include "tests/graphics/graphics_test_util.h"

namespace {

class ShortcutPixels : public GLWindowTest {
protected:
    std::vector<unsigned char> Frame() {
        g->Flush();
        std::vector<unsigned char> px(size_t(WIDTH) * HEIGHT * 4);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // The scene drawn with and without the shortcuts, on a frame that holds
    // other pixels first.
    void ExpectSameBothWays(const std::function<void()>& scene) {
        std::vector<unsigned char> frames[2];
        for (int shortcuts = 0; shortcuts < 2; ++shortcuts) {
            BeginFrame();
            gxtkGraphics::s_Shortcuts = shortcuts == 1;
            bb_graphics_Cls(12, 200, 90);
            scene();
            frames[shortcuts] = Frame();
        }
        gxtkGraphics::s_Shortcuts = true;
        size_t differing = 0;
        for (size_t i = 0; i < frames[0].size(); ++i) differing += frames[0][i] != frames[1][i];
        EXPECT_EQ(differing, 0u);
    }
};

TEST_F(ShortcutPixels, ABackgroundOverTheWholeWindowIsAClearOfTheSameColour) {
    const float colours[][3] = {{37.6f, 12.2f, 79.9f}, {0, 0, 0}, {254.9f, 128.5f, 1.01f}, {80, 80, 80}};
    for (const auto& c : colours) {
        const long long cleared = g->m_ClearedRects;
        ExpectSameBothWays([&] {
            bb_graphics_SetColor(255, 0, 0);
            bb_graphics_DrawRect(5, 5, 20, 20);  // pending, then hidden
            bb_graphics_SetColor(c[0], c[1], c[2]);
            bb_graphics_DrawRect(-1, -1, WIDTH + 2, HEIGHT + 2);
            bb_graphics_SetColor(255, 255, 255);
            bb_graphics_SetAlpha(0.5f);
            bb_graphics_DrawRect(10, 10, 30, 30);
        });
        EXPECT_EQ(g->m_ClearedRects, cleared + 1) << "the shortcut was taken";
    }
}

// Only a rectangle that hides everything may clear: not a translucent one,
// not one under a scissor, a transformation or additive blending, and not one
// that leaves a row uncovered.
TEST_F(ShortcutPixels, OtherWholeWindowRectanglesStayRectangles) {
    const std::function<void()> cases[] = {
        [] { bb_graphics_SetAlpha(0.99f); },
        [] { bb_graphics_SetScissor(10, 10, 100, 100); },
        [] { bb_graphics_Translate(0.5f, 0); },
        [] { bb_graphics_SetBlend(BLEND_ADDITIVE); },
    };
    for (const auto& setUp : cases) {
        const long long cleared = g->m_ClearedRects;
        ExpectSameBothWays([&] {
            bb_graphics_SetColor(40.7f, 90, 200);
            setUp();
            bb_graphics_DrawRect(-1, -1, WIDTH + 2, HEIGHT + 2);
        });
        EXPECT_EQ(g->m_ClearedRects, cleared);
    }
    const long long cleared = g->m_ClearedRects;
    ExpectSameBothWays([] { bb_graphics_DrawRect(0, 1, WIDTH, HEIGHT); });
    EXPECT_EQ(g->m_ClearedRects, cleared);
}

// A translucent picture over the whole window, then an opaque rectangle
// over most of it at fractional edges: the picture is drawn only around it.
// A translucent rectangle, one under a transformation or one too small does
// not hide it; a picture drawn after the rectangle is drawn whole.
TEST_F(ShortcutPixels, APictureIsDrawnOnlyAroundTheLargeOpaqueRectangleAfterIt) {
    WriteTestPng(dir.File("cols.png"), 16, 8, 4, ColumnsRgba(16, 8, {RED, GREEN, BLUE, WHITE_RGB}));
    c_Image* image = bb_graphics_LoadImage(dir.Path("cols.png"), 1, 0);
    ASSERT_NE(image, nullptr);
    struct Case {
        float alpha, turn, x, y, width, height;
        bool around;
    } cases[] = {
        {1, 0, 10.5f, 20.25f, WIDTH - 30.7f, HEIGHT - 25.5f, true},
        {1, 0, -5, -3.5f, WIDTH - 3.3f, HEIGHT + 10, true},    // reaches past three edges
        {0.98f, 0, 10.5f, 20.25f, WIDTH - 30.7f, HEIGHT - 25.5f, false},
        {1, 3, 10.5f, 20.25f, WIDTH - 30.7f, HEIGHT - 25.5f, false},
        {1, 0, 30.5f, 20.5f, WIDTH / 3.0f, HEIGHT / 3.0f, false},  // a ninth of the window
    };
    for (const Case& c : cases) {
        const long long around = g->m_BatchesDrawnAround;
        ExpectSameBothWays([&] {
            bb_graphics_SetAlpha(0.35f);
            bb_graphics_DrawImage2(image, WIDTH / 2.0f, HEIGHT / 2.0f, 10, WIDTH / 12.0f, HEIGHT / 6.0f, 0);
            bb_graphics_SetAlpha(c.alpha);
            bb_graphics_SetColor(30, 150.5f, 60);
            bb_graphics_PushMatrix();
            bb_graphics_Rotate(c.turn);
            bb_graphics_DrawRect(c.x, c.y, c.width, c.height);
            bb_graphics_PopMatrix();
            bb_graphics_SetColor(255, 255, 255);
            bb_graphics_SetAlpha(0.5f);
            bb_graphics_DrawImage2(image, 50.5f, 40.5f, 0, 4, 4, 0);
        });
        EXPECT_EQ(g->m_BatchesDrawnAround, around + (c.around ? 1 : 0)) << c.x << " " << c.alpha << " " << c.turn;
    }
    delete image;
}

TEST_F(ShortcutPixels, OpaqueAndTranslucentShapesInOneFrame) {
    ExpectSameBothWays([] {
        for (int i = 0; i < 40; ++i) {
            bb_graphics_SetColor(float(i * 6), 255.0f - float(i * 5), 33.3f);
            bb_graphics_SetAlpha(i % 3 == 0 ? 0.4f : 1.0f);
            bb_graphics_DrawRect(float(i * 7) + 0.3f, float(i * 5) + 0.7f, 37.5f, 21.25f);
            bb_graphics_DrawEllipse(float(300 - i * 6), float(i * 5), 9.5f, 6.25f);
        }
        bb_graphics_SetAlpha(1);
        bb_graphics_Rotate(17);
        bb_graphics_DrawRect(100, 20, 60, 40);
    });
}

TEST_F(ShortcutPixels, OpaqueShapesAmongPictures) {
    WriteTestPng(dir.File("cols.png"), 16, 8, 4, ColumnsRgba(16, 8, {RED, GREEN, BLUE, WHITE_RGB}));
    c_Image* image = bb_graphics_LoadImage(dir.Path("cols.png"), 1, 0);
    ASSERT_NE(image, nullptr);
    ExpectSameBothWays([&] {
        for (int i = 0; i < 20; ++i) {
            bb_graphics_SetColor(200, float(i * 10), 90);
            bb_graphics_DrawRect(float(i * 13), float(i * 9), 50.5f, 30.5f);
            bb_graphics_SetColor(255, 255, 255);
            bb_graphics_SetAlpha(i % 2 ? 1.0f : 0.6f);
            bb_graphics_DrawImage2(image, float(i * 15) + 0.5f, float(i * 11), float(i * 9), 2.5f, 3, 0);
            bb_graphics_SetAlpha(1);
        }
    });
    delete image;
}

}  // namespace

namespace {

class CopiedPixels : public GLWindowTest {
protected:
    std::vector<unsigned char> Read(int x, int y, int width, int height) {
        g->Flush();
        std::vector<unsigned char> px(size_t(width) * height * 4);
        glReadPixels(x, HEIGHT - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // The copy's rows are the window's bottom row first: window row y of a
    // copy made from `top`..`top + height` is texture row top + height - y.
    void DrawBack(gxtkSurface* copy, int x, int y, int width, int height, int u, int vBottom) {
        const float x0 = float(x), y0 = float(y), x1 = float(x + width), y1 = float(y + height);
        const float u0 = float(u), u1 = float(u + width), v0 = float(vBottom + height), v1 = float(vBottom);
        const float quad[] = {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1, x0, y1, u0, v1};
        bb_graphics_DrawPoly2(quad, 16, copy, 0, 0);
    }
    void Scene(float turn) {
        bb_graphics_Cls(20, 40, 60);
        for (int i = 0; i < 12; ++i) {
            bb_graphics_SetColor(float(i * 20), 255.0f - float(i * 17), 99.5f);
            bb_graphics_SetAlpha(0.3f + 0.05f * float(i));
            bb_graphics_PushMatrix();
            bb_graphics_Translate(float(i * 23) + 0.37f, float(i * 17) + 0.61f);
            bb_graphics_Rotate(turn + float(i * 11));
            bb_graphics_DrawRect(-20, -12, 61.3f, 37.7f);
            bb_graphics_PopMatrix();
        }
        bb_graphics_SetColor(255, 255, 255);
        bb_graphics_SetAlpha(1);
    }
};

// Two rectangles of a busy frame kept in one copy surface side by side, the
// frame drawn over with something else, then both drawn back one texel per
// pixel: exactly the bytes they had.
TEST_F(CopiedPixels, AWindowRectangleCopiedAndDrawnBackKeepsItsBytes) {
    struct Part {
        int x, y, width, height, u, v;
    } parts[] = {{37, 21, 150, 100, 0, 0}, {200, 130, 90, 70, 150, 30}};
    gxtkSurface* copy = g->CreateCopyTarget(240, 100);
    ASSERT_TRUE(copy->m_Opaque && copy->m_Nearest);
    const long long copies = g->m_Copies;
    Scene(0);
    std::vector<unsigned char> kept[2];
    for (int i = 0; i < 2; ++i) {
        const Part& p = parts[i];
        kept[i] = Read(p.x, p.y, p.width, p.height);
        g->CopyToSurface(copy, p.x, p.y, p.width, p.height, p.u, p.v);
    }
    EXPECT_EQ(g->m_Copies, copies + 2);
    Scene(40);
    for (int i = 0; i < 2; ++i) {
        const Part& p = parts[i];
        ASSERT_NE(Read(p.x, p.y, p.width, p.height), kept[i]) << "the second scene differs there";
        DrawBack(copy, p.x, p.y, p.width, p.height, p.u, p.v);
    }
    for (int i = 0; i < 2; ++i) {
        const Part& p = parts[i];
        EXPECT_EQ(Read(p.x, p.y, p.width, p.height), kept[i]) << i;
    }
    delete copy;
}

// Pending drawing is part of the copy; the copy surface's texture is made
// at the first copy.
TEST_F(CopiedPixels, ACopyTakesWhatIsStillPending) {
    gxtkSurface* copy = g->CreateCopyTarget(16, 16);
    EXPECT_FALSE(copy->HasTexture());
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_SetColor(200, 100, 50);
    bb_graphics_DrawRect(10, 10, 16, 16);  // still in the batch
    g->CopyToSurface(copy, 10, 10, 16, 16, 0, 0);
    EXPECT_TRUE(copy->HasTexture());
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_SetColor(255, 255, 255);
    DrawBack(copy, 100, 50, 16, 16, 0, 0);
    EXPECT_EQ(Pixel(100, 50), (Rgb{200, 100, 50}));
    EXPECT_EQ(Pixel(115, 65), (Rgb{200, 100, 50}));
    EXPECT_EQ(Pixel(116, 65), BLACK);
    delete copy;
}

}  // namespace
