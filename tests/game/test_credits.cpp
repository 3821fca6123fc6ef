// The credits box: its line cycle and its closing.
#include <cmath>

#include "input/keycodes.h"
#include "tests/game/game_fixture.h"

namespace {

class CreditsTest : public GameTest {
protected:
    CreditsTest() {
        Start();
        FinishLoading();
        Step();
        app->m_CreditsOpen = 1;
        Step(30);
    }
};

TEST_F(CreditsTest, TextHas67LinesEndingInEnd) {
    EXPECT_EQ(bb_Fuzebrix_CreditText[1], u"A Game by");
    EXPECT_EQ(bb_Fuzebrix_CreditText[35], u"Font : EditUndo");
    EXPECT_EQ(bb_Fuzebrix_CreditText[65], u"-=-=-");
    EXPECT_EQ(bb_Fuzebrix_CreditText[66], u"End");
    for (const String& line : bb_Fuzebrix_CreditText) EXPECT_LT(line.size(), 32u);  // one line each
}

TEST_F(CreditsTest, LinesCycleFrom65BackTo0) {
    app->m_CreditLine = 65;
    app->m_CreditScroll = -15.9f;
    Step();  // the scroll passes a line
    EXPECT_EQ(app->m_CreditLine, 66);
    EXPECT_NEAR(app->m_CreditScroll, -0.2f, 1e-4);
    // Around the middle: entry 65 "-=-=-" above, entry 0 (blank) in the
    // middle, entry 1 "A Game by" below; lines are 16 apart and aligned at 0.8.
    auto glyphAt = [&](char16_t c, float y) {
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            if (r[DR_KIND] == IMG_FONT && r[DR_FRAME] == float(c - 32) && std::fabs(r[DR_Y] - y) < 0.01f) return true;
        }
        return false;
    };
    const float middle = 240 - 0.2f + 1;  // half a line height times (0.8 - 1), negated
    EXPECT_TRUE(glyphAt(u'A', middle + 16));
    EXPECT_TRUE(glyphAt(u'=', middle - 16));
    EXPECT_FALSE(glyphAt(u'E', middle));  // "End" never shows
}

TEST_F(CreditsTest, ScrollSpeedsUpWhileUpOrDownIsHeld) {
    app->m_CreditScroll = 0;
    Step();
    EXPECT_NEAR(app->m_CreditScroll, -0.3f, 1e-5);
    host.PressKey(KEY_DOWN);
    Step();
    EXPECT_NEAR(app->m_CreditScroll, -2.1f, 1e-5);
    host.ReleaseKey(KEY_DOWN);
}

TEST_F(CreditsTest, ClickAnywhereCloses) {
    Click(320, 240);
    EXPECT_EQ(app->m_CreditsOpen, 0);
    Step(30);
    EXPECT_EQ(app->m_CreditsSlide, 0);
    EXPECT_EQ(CountImages(IMG_TESTCARD), 0);
}

TEST_F(CreditsTest, FireCloses) {
    Tap(KEY_SPACE);
    EXPECT_EQ(app->m_CreditsOpen, 0);
    EXPECT_EQ(app->m_AppState, APP_TITLE);  // the fire does not reach the menu
}

TEST_F(CreditsTest, GridHas12By9CellsIn640By480) {
    Step();
    // 13 x 10 cell positions; each draws a base square, inner cells a grey
    // one, border cells other than the corners a coloured one.
    int rects = 0;
    for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) rects += app->m_DrawList[p + DR_KIND] == DRAW_RECT;
    const int cells = 13 * 10, inner = 11 * 8, borderNoCorners = 2 * 11 + 2 * 8;
    EXPECT_EQ(rects, 1 /* panel */ + cells + inner + borderNoCorners);
}

}  // namespace
