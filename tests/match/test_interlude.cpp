// The interlude between rounds, the CPU choice of a new match, and the
// match winner screen.
#include <thread>
#include <vector>

#include "tests/match/match_fixture.h"

namespace {

// Puts the game straight into the interlude. Its timer lives in the match record and counts up
// once a tick, stops at 45 until the wait ends or fire is pressed, then runs on to the next state.
class InterludeTest : public MatchTest {
protected:
    // An interlude after a round (or, with newMatch, the first one).
    void EnterInterlude(int timer = 0, bool newMatch = false) {
        // Only sets fields; the caller has to Step. The first tick counts on from the given timer,
        // so 44 makes it run as 45.
        app->m_NewMatch = newMatch ? 1 : 0;
        Match(M_INTERLUDE_TIMER) = timer;
        app->m_AppState = APP_INTERLUDE;
    }
    // Ticks until the state changes (at most limit); the timer it left at.
    int RunUntilStateChanges(int limit = 400) {
        // The limit leaves room for the count to 91 plus the wait of 160 ticks. The timer is
        // returned even if the limit runs out, so callers check the state as well.
        for (int i = 0; i < limit && app->m_AppState == APP_INTERLUDE; ++i) Step();
        return Match(M_INTERLUDE_TIMER);
    }
};

TEST_F(InterludeTest, ADecidedMatchShowsWinnerAndLeavesAt88) {
    struct Case {
        // The option is an index, not a number of wins: 0 to 4 stand for 1, 2, 3, 5 and 10. So
        // option 3 with 4 wins is one short, and option 4 with 10 is decided.
        int winsOption, wins;
        bool decided;
    } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}, {1, 2, true}, {3, 4, false}, {4, 10, true}};
    for (const Case& c : cases) {
        MatchOf({1, 10}, 2);
        app->m_Opt[OPT_WINS] = c.winsOption;
        Profile(10)[PF_CHARACTER] = 7;
        Profile(10)[PF_WINS] = c.wins;
        EnterInterlude();
        Step(3);
        EXPECT_EQ(TextDrawn(u"Winner"), c.decided) << c.winsOption << "/" << c.wins;
        EXPECT_EQ(TextDrawn(u"Round 3"), !c.decided) << c.winsOption << "/" << c.wins;  // counted at T = 2
        const int left = RunUntilStateChanges();
        EXPECT_EQ(app->m_AppState, c.decided ? APP_MATCH_WINNER : APP_SHOP);
        EXPECT_EQ(left, c.decided ? 88 : 91);
        if (c.decided) {
            EXPECT_EQ(Match(M_WINNER_IMAGE), IMG_CHR_BASE + 7);
        }
    }
}

// The tune of the next round is decoded ahead during the interlude, off
// the update's thread; a decided match plays no more rounds.
TEST_F(InterludeTest, TheNextRoundsTuneIsDecodedAheadUnlessTheMatchIsDecided) {
    // Openings of the file expected so far. Each pass may add exactly one, so a tune prepared
    // ahead must not be opened again when it is played.
    int tuneB = 0;
    for (const bool decided : {false, true}) {
        MatchOf({1, 10}, 2);
        app->m_Opt[OPT_SOUND] = SOUND_ALL;
        app->m_Opt[OPT_TUNE] = 0;
        app->m_Opt[OPT_WINS] = 0;  // one win needed
        Profile(10)[PF_WINS] = decided ? 1 : 0;
        EnterInterlude();
        Step(3);
        app->p_PlayTune(u"TuneB", 1);  // takes the prepared tune, or decodes it here
        const std::vector<std::thread::id> openers = host.OpenersOf("/TuneB.ogg");
        ASSERT_EQ(int(openers.size()), ++tuneB) << decided;
        // The thread that opened the file tells who decoded it: another one when the tune was
        // prepared ahead, this one when the match was decided and p_PlayTune had to do it.
        EXPECT_EQ(openers.back() == std::this_thread::get_id(), decided);
        app->p_StopTune();
    }
}

TEST_F(InterludeTest, FireSkipsTheWaitElseItLasts160Ticks) {
    MatchOf({1, 10}, 2);
    EnterInterlude(44);
    int waited = 0;
    Step();
    // Counts the ticks spent at 45, including the one that moves the timer on to 46. The bound of
    // 500 keeps a stuck timer from hanging the test.
    while (Match(M_INTERLUDE_TIMER) == 45 && waited < 500) {
        Step();
        ++waited;
    }
    EXPECT_EQ(waited, 160);
    EnterInterlude(44);
    Step(20);
    EXPECT_EQ(Match(M_INTERLUDE_TIMER), 45);
    // Twenty ticks into the wait, one press ends it on the next tick. It comes from a gamepad
    // although the keyboard leads the match.
    Pad(2, {PAD_B});
    Step();
    EXPECT_EQ(Match(M_INTERLUDE_TIMER), 46);
    EXPECT_EQ(app->m_ReadyTicks, READY_TICKS);
}

TEST_F(InterludeTest, ThePurchasesEndAtTheMiddleEvenWhenFireIsHeld) {
    MatchOf({1, 2, 10}, 2);
    for (int s : {1, 2}) {
        // Leftovers from an earlier shop, all different from the values expected below, so an
        // untouched field shows up.
        for (int f = PF_BOUGHT_BOMBS; f <= PF_CLEARED_LAST; ++f) Profile(s)[f] = 3;
        Profile(s)[PF_SHOPPING] = 0;
        Profile(s)[PF_SHOP_CURSOR] = 4;
    }
    // With fire held the timer runs 44, 45, 46 without waiting. The reset of the purchases must
    // happen on that single tick at 45 too.
    host.PressKey(KEY_SPACE);
    EnterInterlude(43);
    Step(3);
    EXPECT_GT(Match(M_INTERLUDE_TIMER), 45);
    for (int s : {1, 2}) {
        EXPECT_EQ(Profile(s)[PF_SHOPPING], 1);
        EXPECT_EQ(Profile(s)[PF_SHOP_CURSOR], 1);
        for (int f = PF_BOUGHT_BOMBS; f <= PF_CLEARED_LAST; ++f) EXPECT_EQ(Profile(s)[f], 0) << s << "/" << f;
    }
    host.ReleaseKey(KEY_SPACE);
}

TEST_F(InterludeTest, FanfareSaveAndRoundNumberAtTickTwo) {
    MatchOf({1, 10}, 4);
    app->m_Opt[OPT_SHOP] = SHOP_OFF;  // a change the save must carry
    // The saved file before the interlude, to show that it has been rewritten by the second tick.
    const std::string before = ReadFile(dir + "/.grelmstate");
    EnterInterlude();
    Step();
    EXPECT_EQ(Match(M_ROUND), 4);
    Step();
    EXPECT_EQ(Match(M_ROUND), 5);
    EXPECT_EQ(LastSound(), SFX_FANFARE);
    EXPECT_NE(ReadFile(dir + "/.grelmstate"), before);
    // Ten more ticks must not count the round on again.
    Step(10);
    EXPECT_EQ(Match(M_ROUND), 5);
}

TEST_F(InterludeTest, WinsShowAsMarksOrAsANumberAtTen) {
    for (int option = 0; option < WINS_VALUES; ++option) {
        MatchOf({1, 2, 10}, 2);
        app->m_Opt[OPT_WINS] = option;
        Profile(2)[PF_WINS] = 1;
        // Starting at 45 draws the middle of the interlude without running the ticks before it.
        EnterInterlude(45);
        app->m_InterludeWait = 0;
        Step();
        // Wins needed for each value of the option. At ten the marks give way to a number.
        const int needed[] = {1, 2, 3, 5, 10};
        const size_t won = Images(IMG_ITEMS, FRAME_WIN).size(), missing = Images(IMG_ITEMS, FRAME_WIN_MISSING).size();
        if (needed[option] == 10) {
            EXPECT_EQ(won + missing, 0u);
            EXPECT_TRUE(TextDrawn(u"1"));
        } else {
            EXPECT_EQ(won, 1u) << option;  // one player has one win
            // Each of the three players gets one mark per win needed: option 2 needs 3, which
            // makes 9 marks, 1 won and 8 missing.
            EXPECT_EQ(won + missing, size_t(3 * needed[option])) << option;
        }
    }
}

TEST_F(InterludeTest, PicturesAreSpreadAndShrinkWhenCrowded) {
    MatchOf({1, 2, 10, 11, 12});
    EnterInterlude(45);
    Step();
    auto big = Images(IMG_CHR_BASE + Profile(1)[PF_CHARACTER]);
    ASSERT_EQ(big.size(), 1u);
    // d = (640 - 96) / 5 = 108: size 2, the first at 108 + 320 - 6 * 54.
    EXPECT_EQ(big[0][DR_X], 104);
    EXPECT_EQ(big[0][DR_SX], 2);
    EXPECT_EQ(big[0][DR_Y], 208);
    // A sixth player narrows the spacing from 108 to 90, which no longer has room for size 2.
    MatchOf({1, 2, 10, 11, 12, 13});
    Step();
    EXPECT_EQ(Images(IMG_CHR_BASE + Profile(1)[PF_CHARACTER])[0][DR_SX], 1);  // d = 90
}

TEST_F(InterludeTest, TheScoreOfTheRoundJustPlayedShowsUnderTheTitle) {
    struct Case {
        int round, timer;
        bool hideHud, shown;
    } cases[] = {
        {0, 0, false, false},  // the first interlude of a match: no round yet
        {1, 40, false, false},  // round 1 is the next round
        {1, 0, false, true},   // after round 1, before the round number counts on
        {3, 40, false, true},
        {3, 40, true, false},  // the CPU played for everybody
    };
    for (const Case& c : cases) {
        MatchOf({1, 10}, c.round);
        // The same score in every case, so only the round, the timer and the hidden HUD decide
        // whether it is drawn.
        app->m_Score = 310;
        app->m_HideHud = c.hideHud ? 1 : 0;
        EnterInterlude(c.timer);
        Step();
        EXPECT_EQ(TextDrawn(u"Score 310"), c.shown) << c.round << "/" << c.timer;
    }
}

// The CPU choice at a match's first interlude.
class CpuChoiceTest : public InterludeTest {
protected:
    // Runs the first tick of a new match and returns how many CPU players it chose. It also checks
    // that none of them has a human's character.
    int Choose(int option, std::vector<int> humans) {
        MatchOf(humans);
        app->m_Opt[OPT_CPU] = option;
        EnterInterlude(0, true);
        Step();
        // The first tick clears the flag, so the choice is not made again on later ticks.
        EXPECT_EQ(app->m_NewMatch, 0);
        int cpus = 0;
        for (int s = CPU_FIRST_SLOT; s <= PLAYER_ROWS; ++s) {
            if (Profile(s)[PF_ACTIVE] != 1) continue;
            ++cpus;
            for (int h : humans) EXPECT_NE(Profile(s)[PF_CHARACTER], Profile(h)[PF_CHARACTER]) << s;
        }
        // The slots between the humans' and the CPU players' must stay out of the match.
        for (int s = HUMAN_SLOTS + 1; s < CPU_FIRST_SLOT; ++s) EXPECT_EQ(Profile(s)[PF_ACTIVE], 0);
        return cpus;
    }
};

TEST_F(CpuChoiceTest, CountsFollowTheOptionWithinOneToSixteenPlayers) {
    // A lone human gets an opponent even with CPU_NONE. CPU_LOTS is cut to fit sixteen players: 4
    // humans leave 12 places, 5 leave 11.
    struct Case {
        int option;
        std::vector<int> humans;
        int cpus;
    } cases[] = {
        {CPU_NONE, {1}, 1},           {CPU_NONE, {1, 2}, 0},       {CPU_ONE, {1}, 1},
        {CPU_ONE, {1, 2, 3}, 1},      {CPU_A_FEW, {1}, 3},         {CPU_A_FEW, {1, 2}, 3},
        {CPU_A_FEW, {1, 2, 3, 4}, 5}, {CPU_LOTS, {1, 2, 3, 4}, 12}, {CPU_LOTS, {1, 2, 3, 4, 5}, 11},
    };
    for (const Case& c : cases) EXPECT_EQ(Choose(c.option, c.humans), c.cpus) << c.option << " with " << c.humans.size();
}

TEST_F(CpuChoiceTest, LotsDrawsTwelveToFifteenFromTheSharedGenerator) {
    for (uint32_t seed : {1u, 99u, 12345u, 4000000000u}) {
        bb_random_Seed = seed;
        // Repeats the generator's next draw by hand, wrapping at 32 bits. The upper 24 bits become
        // a fraction below 1, and times 4, cut to a whole number, that adds 0 to 3. A fraction of
        // 0.5 gives 12 + 2 = 14.
        uint32_t next = seed * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
        const int expected = 12 + int(float(next >> 8) / 16777216.0f * 4);
        MatchOf({1});
        app->m_Opt[OPT_CPU] = CPU_LOTS;
        EnterInterlude(0, true);
        host.Tick();  // no render: nothing else may draw from the generator
        int cpus = 0;
        for (int s = CPU_FIRST_SLOT; s <= PLAYER_ROWS; ++s) cpus += Profile(s)[PF_ACTIVE];
        EXPECT_EQ(cpus, expected) << seed;
    }
}

TEST_F(CpuChoiceTest, NobodyHumanGoesBackToTheSetup) {
    // With no slot taking part the match must not start with CPU players alone.
    MatchOf({});
    EnterInterlude(0, true);
    Step();
    EXPECT_EQ(app->m_AppState, APP_ENTER_SETUP);
}

class WinnerTest : public MatchTest {};

TEST_F(WinnerTest, KeysAreIgnoredUntilTheTimerFallsBelowTen) {
    MatchOf({1, 10});
    Match(M_WINNER_IMAGE) = IMG_CHR_BASE + 4;
    Match(M_INTERLUDE_TIMER) = INTERLUDE_WINNER;
    app->m_AppState = APP_MATCH_WINNER;
    // Enter and the mouse button are held from the first tick, so the screen leaves on the first
    // tick that accepts a key.
    host.PressKey(KEY_ENTER);
    host.MoveMouse(320, 240);
    host.PressMouse(0, 320, 240);
    int ticks = 0;
    while (app->m_AppState == APP_MATCH_WINNER && ticks < 200) {
        Step();
        ++ticks;
        if (ticks == 1) {
            EXPECT_TRUE(TextDrawn(u"WINNER!"));
            EXPECT_EQ(Images(IMG_CHR_BASE + 4).size(), 1u);
            EXPECT_EQ(Images(IMG_MENU, MENU_TROPHY).size(), 1u);
        }
    }
    // Tick 1 runs at 87, so tick 79 runs at 87 - 78 = 9.
    EXPECT_EQ(ticks, 79);  // the timer runs 87, 86, ... and 9 is the first below 10
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    // Enter is still down when the title opens, and the key lock has to be set by then.
    EXPECT_EQ(app->m_KeyLock, 1);
    host.ReleaseKey(KEY_ENTER);
    host.ReleaseMouse(0, 320, 240);
}

TEST_F(WinnerTest, AClickDoesNotLeave) {
    // At 0 the timer is already below ten and a key would be accepted, so staying here shows that
    // the clicks themselves are ignored.
    Match(M_INTERLUDE_TIMER) = 0;
    app->m_AppState = APP_MATCH_WINNER;
    Click(320, 240);
    Click(100, 100);
    EXPECT_EQ(app->m_AppState, APP_MATCH_WINNER);
}

}  // namespace
