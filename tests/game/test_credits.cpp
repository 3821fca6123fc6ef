// The credits box: its line cycle and its closing.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "host/keycodes.h"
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

// The coloured squares of the test card's border (neither black nor white
// nor the grey of the inner cells), with their corner and colour.
struct Square {
    float x, y, r, g, b;
};
std::vector<Square> ColouredSquares(const c_MyApp* app) {
    std::vector<Square> out;
    for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
        const float* r = app->m_DrawList + p;
        if (r[DR_KIND] != DRAW_RECT) continue;
        const float c[3] = {r[DR_RED], r[DR_GREEN], r[DR_BLUE]};
        const bool plain = c[0] == c[1] && c[1] == c[2];
        if (!plain) out.push_back({r[DR_X], r[DR_Y], c[0], c[1], c[2]});
    }
    return out;
}

TEST_F(CreditsTest, TopRowRunsGreenYellowRedAndTheSidesFadeToBlue) {
    Step();
    // 640 x 480: cells of 53.3 from (0, 0); the top row's squares lie above
    // y = 0, the left column's left of x = 0, the right column's right of 600.
    std::vector<Square> top, left, right;
    for (const Square& q : ColouredSquares(app)) {
        if (q.y < 0) top.push_back(q);
        if (q.x < 0) left.push_back(q);
        if (q.x > 600) right.push_back(q);
    }
    ASSERT_EQ(top.size(), 11u);
    ASSERT_EQ(left.size(), 8u);
    ASSERT_EQ(right.size(), 8u);
    auto byX = [](const Square& a, const Square& b) { return a.x < b.x; };
    auto byY = [](const Square& a, const Square& b) { return a.y < b.y; };
    std::sort(top.begin(), top.end(), byX);
    std::sort(left.begin(), left.end(), byY);
    std::sort(right.begin(), right.end(), byY);
    struct Expect {
        const Square& q;
        float r, g, b;
    } cases[] = {
        {top.front(), 0, 255, 0},   {top[5], 255, 255, 0},     {top.back(), 255, 0, 0},
        {left.front(), 0, 255, 0},  {left.back(), 0, 0, 255},  {right.front(), 255, 0, 0},
        {right.back(), 0, 0, 255},
    };
    for (const Expect& e : cases) {
        EXPECT_EQ(e.q.r, e.r) << "at " << e.q.x << ", " << e.q.y;
        EXPECT_EQ(e.q.g, e.g) << "at " << e.q.x << ", " << e.q.y;
        EXPECT_EQ(e.q.b, e.b) << "at " << e.q.x << ", " << e.q.y;
    }
}

// Windows so wide or narrow that the grid has two cells or fewer across one
// side: no colour may become NaN on its way to the renderer.
class CreditsShapeTest : public GameTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CreditsShapeTest, EveryColourIsANumberInRange) {
    Start(GetParam().first, GetParam().second);
    FinishLoading();
    Step();
    app->m_CreditsOpen = 1;
    for (int t = 0; t < 32; ++t) {
        Step();
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            for (int f : {DR_RED, DR_GREEN, DR_BLUE}) {
                ASSERT_TRUE(r[f] >= 0 && r[f] <= 255) << "field " << f << " of record " << p / DRAW_STRIDE;
            }
            ASSERT_TRUE(r[DR_ALPHA] >= 0 && r[DR_ALPHA] <= 1);
            ASSERT_TRUE(std::isfinite(r[DR_X]) && std::isfinite(r[DR_Y]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ExtremeWindows, CreditsShapeTest,
                         ::testing::Values(std::make_pair(640, 120), std::make_pair(120, 640),
                                           std::make_pair(800, 80), std::make_pair(80, 800),
                                           std::make_pair(1200, 40)));

}  // namespace
