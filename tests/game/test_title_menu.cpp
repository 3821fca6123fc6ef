// The title menu's carousel, its keys, clicks and drags, and quitting.
#include <algorithm>
#include <utility>

#include "host/keycodes.h"
#include "tests/game/game_fixture.h"

namespace {

class TitleTest : public GameTest {
protected:
    TitleTest() {
        Start();
        FinishLoading();
        Step(40);  // the logo has slid in and the carousel settled
    }
    // Positions of the two items in a 640 x 480 window when settled.
    static constexpr float PLAY_X = 250, ITEM_Y = 384, ITEM_STEP_X = 88;
    float OptionsX() const { return PLAY_X + app->m_MenuOffset + ITEM_STEP_X; }
};

TEST_F(TitleTest, FirstTickSelectsPlay) {
    EXPECT_EQ(app->m_MenuCursor, 1);
    EXPECT_EQ(CountImages(IMG_LOGO), 1);
    EXPECT_EQ(CountImages(IMG_BUTTONS), 1 + 3);  // play and the three gear parts
}

TEST_F(TitleTest, KeysStepWithoutWrapping) {
    const int sounds = app->m_SfxChannel;
    Tap(KEY_LEFT);
    EXPECT_EQ(app->m_MenuCursor, 1);  // nothing left of play
    Tap(KEY_RIGHT);
    EXPECT_EQ(app->m_MenuCursor, 2);
    EXPECT_EQ(app->m_MenuTarget, -88);
    Tap(KEY_RIGHT);
    EXPECT_EQ(app->m_MenuCursor, 2);  // nothing right of options
    Tap(KEY_UP);
    EXPECT_EQ(app->m_MenuCursor, 1);
    EXPECT_EQ(app->m_SfxChannel, sounds + 2);  // a sound for each real step only
}

TEST_F(TitleTest, FireActivatesTheSelectedItem) {
    Tap(KEY_RIGHT);
    Step(30);
    Tap(KEY_ENTER);
    EXPECT_EQ(app->m_OptionsOpen, 1);
    EXPECT_EQ(app->m_OptCursor, 0);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
}

TEST_F(TitleTest, PlayLeadsToMatchSetupWithTheKeyboardLeading) {
    Tap(KEY_Z);  // play enters EnterSetup, which hands over to Setup on the next tick
    EXPECT_EQ(app->m_AppState, APP_SETUP);
    EXPECT_EQ(app->m_Leader, CONTROL_KEYBOARD);
    EXPECT_EQ(app->m_ScoreTable, 1);
}

TEST_F(TitleTest, AJoystickFireButtonMakesThatJoystickLead) {
    host.platform.JoystickState(2).present = true;
    host.platform.JoystickState(2).buttons.assign(8, 0);
    host.platform.JoystickState(2).buttons[0] = 1;
    Step();
    EXPECT_EQ(app->m_AppState, APP_ENTER_SETUP);
    EXPECT_EQ(app->m_Leader, 2);
}

TEST_F(TitleTest, ClickSelectsThenActivates) {
    const float x = OptionsX();
    Click(x, ITEM_Y);
    EXPECT_EQ(app->m_MenuCursor, 2);
    EXPECT_EQ(app->m_OptionsOpen, 0);
    Step(30);
    Click(PLAY_X, ITEM_Y);  // the options item has moved to the centre
    EXPECT_EQ(app->m_OptionsOpen, 1);
}

TEST_F(TitleTest, PlayButtonStartsTheMatch) {
    Click(640 - 70, 480 - 48);  // through EnterSetup on the press tick
    EXPECT_EQ(app->m_AppState, APP_SETUP);
}

TEST_F(TitleTest, DragScrollsAndSelectsTheNearestItemWithoutAClick) {
    host.MoveMouse(400, ITEM_Y);
    host.PressMouse(0, 400, ITEM_Y);
    Step();
    const int sounds = app->m_SfxChannel;
    for (int x = 400; x >= 280; x -= 10) {  // drag left, 10 units a tick
        host.MoveMouse(float(x), ITEM_Y);
        Step();
    }
    EXPECT_EQ(app->m_PtrLock, 2);
    host.ReleaseMouse(0, 280, ITEM_Y);
    Step(30);
    EXPECT_EQ(app->m_MenuCursor, 2);
    EXPECT_GT(app->m_SfxChannel, sounds);  // selected with a sound
    EXPECT_EQ(app->m_OptionsOpen, 0);      // the release is no click
    EXPECT_EQ(app->m_AppState, APP_TITLE);
}

TEST_F(TitleTest, BackQuitsOnlyWhenNoBoxIsOpen) {
    app->m_CreditsOpen = 1;
    host.PressKey(KEY_ESCAPE);
    Step();  // closes the credits box instead
    EXPECT_EQ(app->m_CreditsOpen, 0);
    host.ReleaseKey(KEY_ESCAPE);
    Step(2);
    int code = -1;
    try {
        Tap(KEY_ESCAPE);
    } catch (TestExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 0);
}

TEST_F(TitleTest, ButtonSixOpensTheCredits) {
    Tap(KEY_N);
    EXPECT_EQ(app->m_CreditsOpen, 1);
}

TEST_F(TitleTest, PanelShowsTheHighscoreLists) {
    app->m_HiScores[0] = 4200;
    app->m_HiScores[10] = 17;
    Step();
    // "Top 9" and "Last 9" with nine rows each at size 1.5 in a 480-high
    // screen: ten would run under the play button.
    int glyphs = 0;
    for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
        const float* r = app->m_DrawList + p;
        if (r[DR_KIND] == IMG_FONT && r[DR_SX] == 1.5f) ++glyphs;
    }
    // T o p 9 + L a s t 9 + digits: 4200, 17, and sixteen zeros.
    EXPECT_EQ(glyphs, 4 + 5 + 4 + 2 + 16);
}

// The lowest glyph of the panel's lists, and the top of the play button.
struct PanelExtent {
    float listBottom = 0, buttonTop = 1e9f;
};
PanelExtent MeasurePanel(const c_MyApp* app) {
    PanelExtent e;
    const float iconHalf = 0.5f * float(app->m_ImageInfo[IMG_ICONS * IMAGE_INFO_STRIDE + II_CELL_H]) * app->m_ImageScale;
    const float lineHalf = 0.5f * FONT_LINE_HEIGHT * 1.5f;
    for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
        const float* r = app->m_DrawList + p;
        if (r[DR_KIND] == IMG_FONT && r[DR_SX] == 1.5f && r[DR_X] > bb_Fuzebrix_jscrw - 140) {
            e.listBottom = std::max(e.listBottom, r[DR_Y] + lineHalf);
        }
        if (r[DR_KIND] == IMG_ICONS && r[DR_FRAME] == ICON_PLAY) e.buttonTop = r[DR_Y] - iconHalf * r[DR_SY];
    }
    return e;
}

class TitleSizeTest : public GameTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TitleSizeTest, ListsStopAboveThePlayButton) {
    Start(GetParam().first, GetParam().second);
    FinishLoading();
    for (int& s : app->m_HiScores) s = 88888;
    Step(40);
    const PanelExtent e = MeasurePanel(app);
    ASSERT_LT(e.buttonTop, 1e9f) << "the play button is drawn";
    EXPECT_GT(e.listBottom, e.buttonTop - 40) << "the lists use the room there is";
    EXPECT_LE(e.listBottom, e.buttonTop);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, TitleSizeTest,
                         ::testing::Values(std::make_pair(640, 480), std::make_pair(1280, 720),
                                           std::make_pair(854, 480), std::make_pair(1024, 768)));

class TitleFirstTickTest : public GameTest {};

TEST_F(TitleFirstTickTest, ShowsTheListsOfPairOne) {
    Start();
    FinishLoading();
    // Pair 1: Top entries 0..9, Last entries 10..19. The program starts with
    // pair 2 (entries 10..29) until the title's first tick chooses pair 1.
    for (int i = 0; i < 30; ++i) app->m_HiScores[i] = i < 10 ? 111 : i < 20 ? 222 : 333;
    Step();
    int ones = 0, threes = 0;
    for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
        const float* r = app->m_DrawList + p;
        if (r[DR_KIND] != IMG_FONT || r[DR_X] < bb_Fuzebrix_jscrw - 140) continue;
        ones += r[DR_FRAME] == float(u'1' - FONT_FIRST_CHAR);
        threes += r[DR_FRAME] == float(u'3' - FONT_FIRST_CHAR);
    }
    EXPECT_GT(ones, 0);
    EXPECT_EQ(threes, 0);
}

}  // namespace
