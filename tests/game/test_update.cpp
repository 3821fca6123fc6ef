// The per-tick order of the game object: function keys, locks, the pad,
// iCade letters, suspend and resume, and the debug line.
#include "host/keycodes.h"
#include "tests/game/game_fixture.h"

namespace {

class UpdateTest : public GameTest {
protected:
    // Each test starts one tick after loading ends. That tick is needed: m_ScoreTable has the 1
    // checked below only once the title menu has run.
    UpdateTest() {
        Start();
        FinishLoading();
        Step();
    }
};

TEST_F(UpdateTest, CreationSetsTheDefaults) {
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    EXPECT_EQ(host.UpdateRate(), TICKS_PER_SECOND);
    EXPECT_EQ(app->m_Opt[OPT_SOUND], SOUND_ALL);
    EXPECT_EQ(app->m_ScoreTable, 1);  // set by the title menu's first tick
    EXPECT_EQ(app->m_PauseDir, -1);
    EXPECT_EQ(app->m_PausePanelY, -64);
    for (int i = 0; i < CHANNEL_MAP_SIZE; ++i) EXPECT_EQ(app->m_ChannelMap[i], i);
}

TEST_F(UpdateTest, FunctionKeysToggleAndQuit) {
    Tap(KEY_F1);
    EXPECT_EQ(bb_Fuzebrix_DebugMode, 1);
    Tap(KEY_F2);
    EXPECT_EQ(app->m_HideHud, 1);
    Tap(KEY_F1);
    EXPECT_EQ(bb_Fuzebrix_DebugMode, 0);
    // Quitting shows up as a thrown TestExit, so code starts at -1 and stays there if Step()
    // returns normally, which fails the check for 0.
    for (int key : {int(KEY_F4), int(KEY_CLOSE)}) {
        int code = -1;
        try {
            host.PressKey(key);
            Step();
        } catch (TestExit& e) {
            code = e.code;
        }
        EXPECT_EQ(code, 0) << key;
        EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "") << "nothing is saved on the way out";
        // Placed after the catch so that it runs whether or not Step() threw. Otherwise the first
        // key would still be down when the second is tried.
        host.ReleaseKey(key);
    }
}

TEST_F(UpdateTest, FullScreenKeyReopensTheWindowAndReloads) {
    // The desktop size differs from the 640 x 480 window, so the width of the last open tells
    // which mode was used.
    host.platform.SetDesktopMode(1280, 1024);
    Tap(KEY_F11);
    EXPECT_EQ(app->m_Fullscreen, 1);
    EXPECT_TRUE(host.platform.lastOpenFullscreen);
    EXPECT_EQ(host.platform.lastOpenWidth, 1280);
    EXPECT_EQ(host.platform.title, "Fuzebrix");
    EXPECT_GE(app->m_LoadStep, 1);  // the new size reloads the assets
    FinishLoading();
    EXPECT_EQ(app->m_ResFactor, 4);
    Tap(KEY_F11);
    EXPECT_EQ(app->m_Fullscreen, 0);
    EXPECT_FALSE(host.platform.lastOpenFullscreen);
    EXPECT_EQ(host.platform.lastOpenWidth, 640);
    EXPECT_EQ(host.platform.lastOpenHeight, 480);
    EXPECT_EQ(host.platform.title, "Fuzebrix");
}

TEST_F(UpdateTest, KeyLockHoldsUntilEveryActionKeyIsReleased) {
    host.PressKey(KEY_SPACE);
    Step();
    EXPECT_EQ(app->m_AppState, APP_ENTER_SETUP);  // play activated once
    EXPECT_EQ(app->m_KeyLock, 1);
    // The title state is put back by hand while space stays down. If the held key could activate
    // play again, one of the three ticks would leave APP_TITLE.
    app->m_AppState = APP_TITLE;
    Step(3);
    EXPECT_EQ(app->m_KeyLock, 1);  // still held: the new screen ignores it
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    host.ReleaseKey(KEY_SPACE);
    Step();
    EXPECT_EQ(app->m_KeyLock, 0);
}

TEST_F(UpdateTest, PointerLockHoldsUntilTheButtonIsUp) {
    host.MoveMouse(100, 100);
    host.PressMouse(0, 100, 100);
    Step();
    // The lock is set by hand with the button down. Two held ticks leave it at 1 instead of
    // clearing it, and the first tick after the release brings it to 0.
    app->m_PtrLock = LOCK_TAKEN;
    Step(2);
    EXPECT_EQ(app->m_PtrLock, 1);
    EXPECT_EQ(app->m_PtrDown, 1);
    EXPECT_EQ(app->m_TouchDown[0], 1);  // the left button is touch point 0
    EXPECT_EQ(app->m_TouchX[0], 100);
    host.ReleaseMouse(0, 100, 100);
    Step();
    EXPECT_EQ(app->m_PtrLock, 0);
    EXPECT_EQ(app->m_TouchX[0], int(NOT_GIVEN));
}

// At 1920 x 1080 one virtual unit is 3 pixels: 963 / 3 = 321, and 542 / 3 = 180.67 is cut to 180.
// A border of 64 at the sides means 36 at top and bottom (64 * 1080 / 1920), which leaves 1792 x
// 1008 pixels and a scale of 2.8. The border is subtracted before dividing: 899 / 2.8 gives 321.
TEST_F(UpdateTest, PointerIsConvertedToVirtualUnits) {
    host.platform.SetWindowSize(1920, 1080);
    host.Render();
    FinishLoading();
    host.MoveMouse(963, 542);
    Step();
    EXPECT_EQ(app->m_PtrX, 321);
    EXPECT_EQ(app->m_PtrY, 180);
    bb_Fuzebrix_overscan = 64;
    host.Render();
    Step();
    EXPECT_EQ(app->m_PtrX, int((963 - 64) / 2.8f));
    EXPECT_EQ(app->m_PtrY, int((542 - 36) / 2.8f));
    // The border is a global and not part of app, so the test puts it back itself.
    bb_Fuzebrix_overscan = 0;
}

TEST_F(UpdateTest, ICadeLettersHoldAndReleasePadEntries) {
    app->p_iCade(1);
    host.TypeChar('w');
    Step();
    EXPECT_EQ(app->m_Pad[ACT_UP], PAD_HELD);
    Step();
    EXPECT_EQ(app->m_Pad[ACT_UP], PAD_HELD);  // held, not cleared at the end of the tick
    host.TypeChar('E');
    // Two letters typed before one tick both take effect in it: the first releases up, the second
    // holds button 1.
    host.TypeChar('h');
    Step();
    EXPECT_EQ(app->m_Pad[ACT_UP], PAD_RELEASED);
    EXPECT_EQ(app->m_Pad[ACT_BUTTON1], PAD_HELD);
    app->p_iCade(0);
    host.TypeChar('w');
    Step();
    EXPECT_EQ(app->m_Pad[ACT_UP], PAD_RELEASED);  // letters are not read with iCade off
}

TEST_F(UpdateTest, SuspendPausesAMatchButNotTheTitle) {
    host.SuspendGame();
    EXPECT_EQ(host.UpdateRate(), SUSPENDED_TICKS_PER_SECOND);
    EXPECT_EQ(app->m_Paused, 0);
    EXPECT_NE(ReadFile(dir + "/.grelmstate"), "");  // suspend saves
    host.ResumeGame();
    EXPECT_EQ(host.UpdateRate(), TICKS_PER_SECOND);
    // On the title, suspending only saved and slowed the updates. In this state it must also
    // pause, with the panel at 240 right away rather than after further ticks, and switch iCade
    // off, which is why that flag is set to 1 first.
    app->m_AppState = APP_INTERLUDE;
    bb_Fuzebrix_iCadeControls = 1;
    host.SuspendGame();
    EXPECT_EQ(app->m_Paused, 1);
    EXPECT_EQ(app->m_PauseDir, 1);
    EXPECT_EQ(app->m_PausePanelY, 240);
    EXPECT_EQ(bb_Fuzebrix_iCadeControls, 0);
    host.ResumeGame();
    EXPECT_EQ(app->m_Paused, 1);  // comes back paused
    app->m_AppState = APP_TITLE;
}

TEST_F(UpdateTest, DebugLineShowsRateAndScale) {
    bb_Fuzebrix_DebugMode = 1;
    app->m_RenderFpsAvg = 60;
    Step();
    // "60:1.0,1.0" drawn as the last glyphs, left-aligned at (16, jscrh - 16).
    const String text = u"60:1.0,1.0";
    int glyphs = 0;
    // All ten characters are above 32, so glyphs is 10 and the line begins ten records before the
    // end of the draw list. A glyph's frame is its character code less 32, so '6' (54) is frame
    // 22.
    for (char16_t c : text) glyphs += c > 32;
    const int n = app->m_DrawCount / DRAW_STRIDE;
    const float* first = app->m_DrawList + (n - glyphs) * DRAW_STRIDE;
    EXPECT_EQ(first[DR_FRAME], '6' - 32);
    EXPECT_EQ(app->m_DrawList[(n - 1) * DRAW_STRIDE + DR_FRAME], '0' - 32);
    EXPECT_EQ(first[DR_Y], 480 - 16 + 5);  // vertical alignment 0 moves the line down by half its height
    bb_Fuzebrix_DebugMode = 0;
}

}  // namespace
