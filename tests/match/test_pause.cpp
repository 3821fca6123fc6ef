// Pausing a round or the shop: opening and closing, the selection by keys
// and pointer, quitting, the options box, and the latches while open.
#include "tests/match/match_fixture.h"

namespace {

class PauseTest : public MatchTest {
protected:
    explicit PauseTest(int width = 640, int height = 480) : MatchTest(width, height) {}

    // A round in progress, READY! over: the keyboard against a CPU player.
    void EnterRound() {
        MatchOf({1, 10}, 2);
        app->m_AppState = APP_BUILD_ARENA;
        app->m_ReadyTicks = READY_TICKS;
        Step();
        ASSERT_EQ(app->m_AppState, APP_ROUND);
        Step(READY_TICKS);
    }
    // Bombs the keyboard's player has laid (a bomb's tag is its owner's row base).
    int Bombs() {
        int row = 0;
        for (int r = 1; r <= PLAYER_ROWS; ++r) row = app->p_Player(r)[P_SLOT] == 1 ? r : row;
        int n = 0;
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            for (int y = 0; y <= app->m_ArenaH; ++y) {
                const float* cell = app->p_Cell(x, y);
                n += cell[C_KIND] == CELL_BOMB && cell[C_TAG] == float(row * PLAYER_STRIDE);
            }
        }
        return n;
    }
    void OpenByKey() {
        Tap(KEY_ESCAPE);
        Step(15);  // the panel is down
    }
    float CentreX() const { return bb_Fuzebrix_jscrw * 0.5f; }
    float PanelY() const { return float(app->m_PausePanelY); }
};

TEST_F(PauseTest, BackOpensTheMenuAndBackAgainResumes) {
    EnterRound();
    host.PressKey(KEY_ESCAPE);
    Step();
    EXPECT_EQ(app->m_Paused, 1);
    EXPECT_EQ(app->m_PauseDir, 1);
    EXPECT_EQ(LastSound(), SFX_CONFIRM);
    Step(20);
    EXPECT_EQ(app->m_PauseDir, 1);  // held: no second action
    host.ReleaseKey(KEY_ESCAPE);
    Step();
    EXPECT_GE(app->m_PausePanelY, 240);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(app->m_PauseDir, -1);
    EXPECT_EQ(app->m_Paused, 1);  // still sliding away
    Step(15);
    EXPECT_EQ(app->m_Paused, 0);
    EXPECT_LT(app->m_PausePanelY, -32);
}

TEST_F(PauseTest, KeysMoveTheSelectionBetweenTheThreeButtons) {
    struct Case {
        int from, key, to;
    } cases[] = {
        {PAUSE_SEL_RESUME, KEY_LEFT, PAUSE_SEL_QUIT},     {PAUSE_SEL_RESUME, KEY_UP, PAUSE_SEL_QUIT},
        {PAUSE_SEL_RESUME, KEY_RIGHT, PAUSE_SEL_OPTIONS}, {PAUSE_SEL_RESUME, KEY_DOWN, PAUSE_SEL_RESUME},
        {PAUSE_SEL_QUIT, KEY_RIGHT, PAUSE_SEL_RESUME},    {PAUSE_SEL_QUIT, KEY_DOWN, PAUSE_SEL_RESUME},
        {PAUSE_SEL_QUIT, KEY_LEFT, PAUSE_SEL_QUIT},       {PAUSE_SEL_OPTIONS, KEY_LEFT, PAUSE_SEL_RESUME},
        {PAUSE_SEL_OPTIONS, KEY_DOWN, PAUSE_SEL_RESUME},  {PAUSE_SEL_OPTIONS, KEY_RIGHT, PAUSE_SEL_OPTIONS},
    };
    EnterRound();
    OpenByKey();
    for (const Case& c : cases) {
        app->m_PauseSel = c.from;
        Tap(c.key);
        EXPECT_EQ(app->m_PauseSel, c.to) << c.from << " key " << c.key;
    }
    // The ring marks the selection.
    app->m_PauseSel = PAUSE_SEL_QUIT;
    Step();
    const auto ring = Images(IMG_ICONS, ICON_RING);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0][DR_X], int(CentreX() - 140));
}

TEST_F(PauseTest, QuittingARoundShowsGameOverThenRecordsTheScore) {
    EnterRound();
    app->m_Score = 120;
    app->m_HiScores[0] = 500;
    app->m_HiScores[1] = 100;
    OpenByKey();
    Tap(KEY_LEFT);
    Tap(KEY_SPACE);
    EXPECT_EQ(app->m_GameOver, 1);
    EXPECT_EQ(app->m_Paused, 0);
    EXPECT_EQ(app->m_PausePanelY, PAUSE_PANEL_HIDDEN);
    EXPECT_EQ(app->m_AppState, APP_ROUND);
    Step(30);
    EXPECT_TRUE(TextDrawn(u"GAME") && TextDrawn(u"OVER"));
    EXPECT_TRUE(TextDrawn(u"New Highscore"));
    EXPECT_TRUE(TextDrawn(u"2nd"));
    while (app->m_AppState == APP_ROUND) Step();
    EXPECT_EQ(app->m_AppState, APP_RECORD_SCORE);
    Step();
    EXPECT_EQ(app->m_AppState, APP_TITLE);  // the score is recorded in one tick
    EXPECT_EQ(LastSound(), SFX_LOGO);
    EXPECT_EQ(app->m_HiScores[0], 500);
    EXPECT_EQ(app->m_HiScores[1], 120);
    EXPECT_EQ(app->m_HiScores[2], 100);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 120);
    EXPECT_NE(ReadFile(dir + "/.grelmstate").find("|120|"), std::string::npos);  // saved
}

TEST_F(PauseTest, QuittingTheShopShowsTheTitleOnTheNextTick) {
    MatchOf({1, 10}, 2);
    Profile(1)[PF_SHOPPING] = 1;
    app->m_AppState = APP_SHOP;
    Step();
    OpenByKey();
    app->m_PauseSel = PAUSE_SEL_QUIT;
    host.PressKey(KEY_SPACE);
    Step();
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    Step();
    EXPECT_EQ(app->m_GameOverTimer, 0);
    EXPECT_FALSE(TextDrawn(u"GAME"));
    EXPECT_EQ(app->m_AppState, APP_TITLE);  // the held fire does not start a match
    host.ReleaseKey(KEY_SPACE);
}

TEST_F(PauseTest, NoPauseButtonWithTheHudHiddenButBackStillOpens) {
    EnterRound();
    Step();
    EXPECT_EQ(Images(IMG_ICONS, ICON_PAUSE).size(), 1u);
    app->m_HideHud = 1;
    Step();
    EXPECT_EQ(Images(IMG_ICONS, ICON_PAUSE).size(), 0u);
    Click(16, 16);
    EXPECT_EQ(app->m_Paused, 0);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(app->m_Paused, 1);
}

TEST_F(PauseTest, PointerPausesResumesAndQuits) {
    EnterRound();
    Click(16, 16);
    EXPECT_EQ(app->m_Paused, 1);
    Step(15);
    Click(CentreX(), PanelY());
    EXPECT_EQ(app->m_PauseDir, -1);
    Step(15);
    EXPECT_EQ(app->m_Paused, 0);
    Click(16, 16);
    Step(15);
    Click(CentreX() - 140, PanelY() - 64);
    EXPECT_EQ(app->m_GameOver, 1);
}

TEST_F(PauseTest, TheGearOpensTheOptionsWhoseKeysTheMenuIgnores) {
    EnterRound();
    OpenByKey();
    app->m_OptCursor = 4;
    Click(CentreX() + 140, PanelY() - 64);
    EXPECT_EQ(app->m_OptionsOpen, 1);
    EXPECT_EQ(app->m_OptCursor, 0);
    Step(30);
    EXPECT_FALSE(TextDrawn(u"Credits"));
    Tap(KEY_LEFT);
    Tap(KEY_SPACE);  // the options box's back button closes it; the menu stays
    EXPECT_EQ(app->m_OptionsOpen, 0);
    EXPECT_EQ(app->m_PauseSel, PAUSE_SEL_RESUME);
    EXPECT_EQ(app->m_Paused, 1);
    EXPECT_EQ(app->m_PauseDir, 1);
}

TEST_F(PauseTest, ABombKeyHeldWhileTheMenuClosesLaysNothing) {
    EnterRound();
    OpenByKey();
    host.PressKey(KEY_SPACE);  // resume, and keep the bomb key down
    Step();
    EXPECT_EQ(app->m_PauseDir, -1);
    for (int s = 1; s <= PLAYER_ROWS; ++s) ASSERT_EQ(Profile(s)[PF_LATCH], 1) << s;
    Step(30);
    EXPECT_EQ(app->m_Paused, 0);
    EXPECT_EQ(Bombs(), 0);
    host.ReleaseKey(KEY_SPACE);
    Step();
    host.PressKey(KEY_SPACE);
    Step();
    EXPECT_EQ(Bombs(), 1);  // a new press lays one
    host.ReleaseKey(KEY_SPACE);
}

TEST_F(PauseTest, SuspendingARoundComesBackWithThePanelDown) {
    EnterRound();
    host.SuspendGame();
    host.ResumeGame();
    Step();
    EXPECT_EQ(app->m_Paused, 1);
    const auto resume = Images(IMG_ICONS, ICON_PLAY);
    ASSERT_EQ(resume.size(), 1u);
    EXPECT_EQ(resume[0][DR_Y], 240);
    EXPECT_EQ(app->m_LogoSlide, -32);
}

class PortraitPauseTest : public PauseTest {
protected:
    PortraitPauseTest() : PauseTest(480, 640) {}
};

TEST_F(PortraitPauseTest, SideButtonsSitAboveTheResumeButton) {
    ASSERT_LT(bb_Fuzebrix_jscrw, bb_Fuzebrix_jscrh);
    EnterRound();
    OpenByKey();
    Step();
    const auto quit = Images(IMG_ICONS, ICON_QUIT);
    const auto gear = Images(IMG_BUTTONS, BUTTON_GEAR_INNER);
    ASSERT_EQ(quit.size(), 1u);
    ASSERT_EQ(gear.size(), 1u);
    EXPECT_EQ(quit[0][DR_X], int(CentreX() - 96));
    EXPECT_EQ(quit[0][DR_Y], PanelY() - 96);
    EXPECT_EQ(gear[0][DR_X], CentreX() + 96);
}

}  // namespace
