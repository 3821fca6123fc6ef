// The deferred draw list, the background easing, and fitting the virtual
// screen to the window.
#include <cmath>

#include "tests/game/game_fixture.h"

namespace {

using DrawListTest = GameTest;

// Runs without Start(): the drawing calls only append to the list on app, so the records can be
// read back directly as floats.
TEST_F(DrawListTest, RecordsCarryTheDrawState) {
    app->p_CLS2D(1, 2, 3, 0.5f);
    EXPECT_EQ(app->m_BgRed, 1);
    EXPECT_EQ(app->m_BgAlpha, 0.5f);
    app->p_SetSize(2, 3);
    // The angle is stored negated, so 90 here appears as -90 in the record.
    app->p_SetRot(90);
    app->p_SetCol(10, 20, 30, 0.25f);
    app->p_DrawImg(IMG_ITEMS, 5, 6, 7);
    // A rectangle or oval puts its own width and height in DR_SX and DR_SY. The rectangle below
    // therefore records 3 and 4, not the size 4 set here.
    app->p_SetSize(4);
    app->p_SetCol(40, 50, 60);  // alpha not given: kept
    app->p_Rect(1, 2, 3, 4);
    app->p_Oval(8, 9, 10, 11);
    // m_DrawCount counts floats, not records, so it moves in steps of DRAW_STRIDE.
    ASSERT_EQ(app->m_DrawCount, 3 * DRAW_STRIDE);
    const float* r = app->m_DrawList;
    const float image[] = {IMG_ITEMS, 5, 6, -90, 2, 3, 7, 0.25f};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r[i], image[i]) << i;
    EXPECT_EQ(r[DR_RED], 10);
    EXPECT_EQ(r[DR_BLUE], 30);
    r += DRAW_STRIDE;
    EXPECT_EQ(r[DR_KIND], DRAW_RECT);
    EXPECT_EQ(r[DR_SX], 3);
    EXPECT_EQ(r[DR_SY], 4);
    EXPECT_EQ(r[DR_ALPHA], 0.25f);
    EXPECT_EQ(r[DR_GREEN], 50);
    r += DRAW_STRIDE;
    EXPECT_EQ(r[DR_KIND], DRAW_OVAL);
    EXPECT_EQ(r[DR_SX], 10);
    EXPECT_EQ(r[DR_SY], 11);
    app->p_CLS2D();  // red not given: background kept, list and state reset
    EXPECT_EQ(app->m_BgRed, 1);
    EXPECT_EQ(app->m_DrawCount, 0);
    EXPECT_EQ(app->m_DrawSizeX, 1);
    EXPECT_EQ(app->m_DrawAlpha, 1);
}

TEST_F(DrawListTest, HoldsAtMost2499Records) {
    app->p_CLS2D();
    // The last 101 calls find the list full and are dropped. The earliest records stay, so the
    // final one holds x = 2498, counting from 0.
    for (int i = 0; i < 2600; ++i) app->p_Rect(float(i), 0, 1, 1);
    EXPECT_EQ(app->m_DrawCount, 2499 * DRAW_STRIDE);
    EXPECT_EQ(app->m_DrawList[2498 * DRAW_STRIDE + DR_X], 2498);
}

TEST_F(DrawListTest, ClearEasesTowardItsTargetAndStartsWithTheWatermark) {
    app->p_Clear(64, 0, 128);
    EXPECT_EQ(app->m_DrawCount, DRAW_STRIDE);
    const float* w = app->m_DrawList;
    EXPECT_EQ(w[DR_KIND], IMG_MENU);
    EXPECT_EQ(w[DR_FRAME], MENU_WATERMARK);
    EXPECT_EQ(w[DR_X], 320);
    EXPECT_EQ(w[DR_Y], 240);
    EXPECT_EQ(w[DR_SX], 3);
    EXPECT_EQ(w[DR_ALPHA], 0.1f);
    EXPECT_EQ(app->m_DrawAlpha, 1);  // state left reset
    EXPECT_EQ(app->m_DrawSizeX, 1);
    // The target shows from the next frame on, 1/32 of the way per frame.
    for (int n = 1; n <= 20; ++n) {
        // Passing -1 keeps the targets 64 and 128. The call before the loop only set them, so red
        // goes from 0 to 2 at n = 1 (64 / 32), then to 3.9375 at n = 2 (2 + 62 / 32).
        app->p_Clear(-1, -1, -1);
        EXPECT_NEAR(app->m_BgCurRed, 64 * (1 - std::pow(31.0 / 32.0, n)), 1e-3) << n;
        EXPECT_NEAR(app->m_BgCurBlue, 128 * (1 - std::pow(31.0 / 32.0, n)), 1e-3) << n;
    }
    EXPECT_EQ(app->m_BgAlpha, 1);
}

// The side that fits sets one scale for both axes: 1920 / 640 = 3 gives a height of 1080 / 3 =
// 360. Overscan is taken off both edges for the scale only: (1920 - 128) / 640 = 2.8, with the
// virtual size still 640 x 360. The tall window fits its height: 1280 / 480, and 800 divided by
// that is 300.
TEST_F(DrawListTest, VirtualScreenFollowsTheWindow) {
    struct Case {
        int w, h;
        float overscan, scale, jscrw, jscrh;
        int fit, landscape;
    } cases[] = {
        {640, 480, 0, 1, 640, 480, FIT_WIDTH, 1},
        {1920, 1080, 0, 3, 640, 360, FIT_WIDTH, 1},
        {1920, 1080, 64, 2.8f, 640, 360, FIT_WIDTH, 1},
        {800, 1280, 0, 1280.0f / 480.0f, 300, 480, FIT_HEIGHT, 0},
    };
    Start();
    for (const Case& c : cases) {
        host.platform.SetWindowSize(c.w, c.h);
        bb_Fuzebrix_overscan = c.overscan;
        // The scale and virtual size are worked out during the render, so the window size and
        // overscan must both be set before it.
        host.Render();
        EXPECT_NEAR(app->m_ScaleX, c.scale, 1e-4) << c.w << "x" << c.h << " o" << c.overscan;
        EXPECT_EQ(app->m_ScaleY, app->m_ScaleX);
        EXPECT_NEAR(bb_Fuzebrix_jscrw, c.jscrw, 1e-3);
        EXPECT_NEAR(bb_Fuzebrix_jscrh, c.jscrh, 1e-3);
        EXPECT_EQ(app->m_FitMode, c.fit);
        EXPECT_EQ(app->m_Landscape, c.landscape);
    }
    // Overscan is a global that outlasts this test's app, so it is put back.
    bb_Fuzebrix_overscan = 0;
}

TEST_F(DrawListTest, AResizeStartsAReload) {
    Start();
    // Loading has to be over first, so that a step of 1 later can only come from the resize.
    FinishLoading();
    EXPECT_EQ(app->m_LoadStep, 0);
    host.Render();  // same size: nothing
    EXPECT_EQ(app->m_LoadStep, 0);
    host.platform.SetWindowSize(800, 600);
    host.Render();
    EXPECT_EQ(app->m_LoadStep, 1);
    EXPECT_EQ(app->m_DeviceWidth, 800);
    EXPECT_EQ(app->m_DeviceHeight, 600);
}

}  // namespace
