// Pausing a round or the shop: opening and closing, the selection by keys
// and pointer, quitting (also while a decided round's banner shows), a
// banner held by the pause, the options box, and that nothing reaches the
// screen under the open menu.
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
    // A flame catches the CPU player: the keyboard's player stands alone and
    // the "Winner" banner counts on.
    void DecideRound() {
        ASSERT_TRUE(FlameUnderACpuPlayer());
        for (int t = 0; t < 100 && app->m_RoundOverTicks == 0; ++t) Step();
        ASSERT_GT(app->m_RoundOverTicks, 0);
    }
    void StepToBannerTick(int tick) {
        while (app->m_RoundOverTicks < tick && app->m_AppState == APP_ROUND) Step();
        ASSERT_EQ(app->m_RoundOverTicks, tick);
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
    app->m_MatchScore = 120;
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

// However late in the banner the quit comes, the round never hands over to
// the interlude: GAME OVER follows, and the lists take the match score.
TEST_F(PauseTest, QuittingDuringTheBannerEndsInGameOverAndRecordsTheMatchScore) {
    for (int bannerTick : {50, 100, 170}) {
        for (int& h : app->m_HiScores) h = 0;
        EnterRound();
        app->m_MatchScore = 300;  // earlier rounds
        DecideRound();
        StepToBannerTick(bannerTick);
        const int score = app->m_MatchScore;
        EXPECT_GT(score, 300) << bannerTick;  // the CPU player going down counted
        OpenByKey();
        Tap(KEY_LEFT);
        Tap(KEY_SPACE);
        ASSERT_EQ(app->m_GameOver, 1) << bannerTick;
        bool gameOverShown = false;
        for (int t = 0; t < 200 && app->m_AppState == APP_ROUND; ++t) {
            Step();
            gameOverShown = gameOverShown || (TextDrawn(u"GAME") && TextDrawn(u"OVER"));
        }
        EXPECT_TRUE(gameOverShown) << bannerTick;
        EXPECT_EQ(app->m_AppState, APP_RECORD_SCORE) << bannerTick;
        Step();
        EXPECT_EQ(app->m_AppState, APP_TITLE) << bannerTick;
        EXPECT_EQ(app->m_HiScores[0], score) << bannerTick;
        EXPECT_EQ(app->m_HiScores[HISCORE_LIST], score) << bannerTick;
        EXPECT_EQ(Profile(1)[PF_WINS], 0) << bannerTick;  // a quit round is nobody's win
    }
}

// The end-of-round count stands still while the menu is open: the round
// ends as long after the resume as it had left before the pause.
TEST_F(PauseTest, APauseDuringTheBannerHoldsTheRound) {
    app->m_Opt[OPT_WINS] = 2;  // "3": the round's win does not end the match
    EnterRound();
    DecideRound();
    StepToBannerTick(60);
    host.PressKey(KEY_ESCAPE);
    Step();
    host.ReleaseKey(KEY_ESCAPE);
    ASSERT_EQ(app->m_Paused, 1);
    const int held = app->m_RoundOverTicks;  // the round ran on in the tick the menu opened
    EXPECT_EQ(held, 61);
    Step(300);
    EXPECT_EQ(app->m_RoundOverTicks, held);
    EXPECT_EQ(app->m_AppState, APP_ROUND);
    Tap(KEY_ESCAPE);
    while (app->m_Paused == 1) Step();  // the panel slides away
    int after = 0;
    while (app->m_AppState == APP_ROUND && after < 400) {
        Step();
        ++after;
    }
    EXPECT_EQ(after, 120);
    EXPECT_EQ(after, ROUND_DECIDED_TICKS + 1 - held);
    EXPECT_EQ(Profile(1)[PF_WINS], 1);
    // On to the shop with no panel left over.
    for (int t = 0; t < 400 && app->m_AppState != APP_SHOP; ++t) {
        Step();
        EXPECT_EQ(app->m_Paused, 0);
    }
    ASSERT_EQ(app->m_AppState, APP_SHOP);
    Step();
    EXPECT_EQ(Images(IMG_ICONS, ICON_PLAY).size(), 0u);
}

// A click or a key behind the open menu does not shop; once the menu is
// gone, the same click does.
TEST_F(PauseTest, ThePointerAndKeysDoNotShopBehindThePauseMenu) {
    EnterShop();
    OpenByKey();
    ASSERT_EQ(app->m_Paused, 1);
    const float exitX = app->p_ShopColumnX(0), goodX = app->p_ShopColumnX(1), rowY = 80;
    Click(goodX, rowY);
    Click(exitX, rowY);
    Tap(KEY_RIGHT);
    Tap(KEY_LEFT);
    EXPECT_EQ(app->m_AppState, APP_SHOP);
    EXPECT_EQ(app->m_Paused, 1);
    EXPECT_EQ(Profile(1)[PF_SHOPPING], 1);
    EXPECT_EQ(Profile(1)[PF_SHOP_CURSOR], 1);
    EXPECT_EQ(Profile(1)[PF_MONEY], 9);
    EXPECT_EQ(Profile(1)[PF_BOUGHT_SPEED], 0);
    app->m_PauseSel = PAUSE_SEL_RESUME;
    Tap(KEY_ESCAPE);
    Step(15);
    ASSERT_EQ(app->m_Paused, 0);
    Click(goodX, rowY);
    EXPECT_EQ(Profile(1)[PF_BOUGHT_SPEED], 1);
    Click(exitX, rowY);
    EXPECT_EQ(Profile(1)[PF_SHOPPING], 0);
}

// Quitting the shop ends the match: the lists take its score.
TEST_F(PauseTest, QuittingTheShopRecordsTheMatchScore) {
    EnterShop();
    app->m_MatchScore = 260;
    OpenByKey();
    app->m_PauseSel = PAUSE_SEL_QUIT;
    Tap(KEY_SPACE);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    EXPECT_EQ(app->m_HiScores[0], 260);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 260);
}

TEST_F(PauseTest, QuittingTheShopShowsTheTitleOnTheNextTick) {
    EnterShop();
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
