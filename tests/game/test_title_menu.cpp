// The title menu's carousel, its keys, clicks and drags, and quitting.
#include "input/keycodes.h"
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
    static constexpr float kPlayX = 250, kItemY = 384, kItemStep = 88;
    float OptionsX() const { return kPlayX + app->m_MenuOffset + kItemStep; }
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
    Click(x, kItemY);
    EXPECT_EQ(app->m_MenuCursor, 2);
    EXPECT_EQ(app->m_OptionsOpen, 0);
    Step(30);
    Click(kPlayX, kItemY);  // the options item has moved to the centre
    EXPECT_EQ(app->m_OptionsOpen, 1);
}

TEST_F(TitleTest, PlayButtonStartsTheMatch) {
    Click(640 - 70, 480 - 48);  // through EnterSetup on the press tick
    EXPECT_EQ(app->m_AppState, APP_SETUP);
}

TEST_F(TitleTest, DragScrollsAndSelectsTheNearestItemWithoutAClick) {
    host.MoveMouse(400, kItemY);
    host.PressMouse(0, 400, kItemY);
    Step();
    const int sounds = app->m_SfxChannel;
    for (int x = 400; x >= 280; x -= 10) {  // drag left, 10 units a tick
        host.MoveMouse(float(x), kItemY);
        Step();
    }
    EXPECT_EQ(app->m_PtrLock, 2);
    host.ReleaseMouse(0, 280, kItemY);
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
    // "Top 10" and "Last 10" with ten rows each at size 1.5 in a 480-high screen.
    int glyphs = 0;
    for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
        const float* r = app->m_DrawList + p;
        if (r[DR_KIND] == IMG_FONT && r[DR_SX] == 1.5f) ++glyphs;
    }
    // T o p 1 0 + L a s t 1 0 + digits: 4200, 17, and eighteen zeros.
    EXPECT_EQ(glyphs, 5 + 6 + 4 + 2 + 18);
}

}  // namespace
