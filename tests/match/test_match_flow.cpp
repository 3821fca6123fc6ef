// Whole matches, headless: from the title through setup, interludes, shops
// and rounds back to the title, driven by keys, a gamepad and the mouse as a
// player would, with the real round in between.
#include <functional>

#include "tests/match/match_fixture.h"

namespace {

// Rows of the setup screen and their m_Opt indexes.
enum SetupRow { ROW_WINS = 1, ROW_TIMER = 2, ROW_SIZE = 3, ROW_SHOP = 5, ROW_CPU = 8, ROW_SKILL = 9, ROW_START = 10 };

class MatchFlowTest : public MatchTest {
protected:
    std::vector<int> states;  // every state the match passed through, in order

    void Note() {
        if (states.empty() || states.back() != app->m_AppState) states.push_back(app->m_AppState);
    }
    void Tick() {
        Step();
        Note();
    }
    // Ticks until the condition holds; false when the limit ran out first.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    void Press(int key) {
        host.PressKey(key);
        Tick();
        host.ReleaseKey(key);
        Tick();
    }
    void PadPress(int joystick, int button) {
        Pad(joystick, {button});
        Tick();
        Pad(joystick, {});
        Tick();
    }
    // The setup's option rows by the leader's keys: from no row selected,
    // down to a row, then right a number of times.
    void ChooseOption(int row, int steps) {
        while (Match(M_SETUP_CURSOR) != row) Press(KEY_DOWN);
        for (int i = 0; i < steps; ++i) Press(KEY_RIGHT);
    }
    void StartFromTheSetup() {
        while (Match(M_SETUP_CURSOR) != ROW_START) Press(KEY_UP);
        Press(KEY_ENTER);
    }
    int Count(int state) const {
        int n = 0;
        for (int s : states) n += s == state;
        return n;
    }
};


// With F2 the CPU plays for everybody: once started, the match runs to the
// title with no input at all (nobody shops, the winner screen leaves by
// itself), and it leaves the lists alone.
TEST_F(MatchFlowTest, AnF2MatchRunsFromStartToTheTitleWithNoInput) {
    Note();
    Press(KEY_ENTER);
    ASSERT_EQ(app->m_AppState, APP_SETUP);
    PadPress(0, PAD_A);  // joystick 0 joins
    ASSERT_EQ(Profile(2)[PF_ACTIVE], 1);
    Press(KEY_F2);       // the CPU plays for everybody
    ChooseOption(ROW_WINS, 1);   // "2"
    ChooseOption(ROW_TIMER, 1);  // "1 Min"
    ChooseOption(ROW_CPU, 1);    // "One"
    ChooseOption(ROW_SKILL, 1);  // "Sharp"
    StartFromTheSetup();
    ASSERT_EQ(app->m_Opt[OPT_WINS], 1);
    ASSERT_EQ(app->m_Opt[OPT_TIMER], 1);
    ASSERT_EQ(app->m_Opt[OPT_CPU], CPU_ONE);
    app->m_HiScores[HISCORE_LIST] = 77;  // a score from before
    ASSERT_EQ(app->m_Opt[OPT_CPU_SKILL], SKILL_SHARP);

    int rounds = 0, shopTicks = 0;
    for (int guard = 0; guard < 200000 && app->m_AppState != APP_TITLE; ++guard) {
        const int state = app->m_AppState;
        shopTicks += state == APP_SHOP;
        Tick();
        if (state == APP_BUILD_ARENA) {
            ASSERT_EQ(app->m_AppState, APP_ROUND);
            ++rounds;
            for (int row = 1; row <= PLAYER_ROWS; ++row) {
                const float* p = app->p_Player(row);
                if (p[P_STATE] != PSTATE_OUT) {
                    EXPECT_EQ(p[P_CONTROL], CONTROL_CPU) << "row " << row;
                    EXPECT_EQ(p[P_AISKILL], SKILL_SHARP) << "row " << row;
                }
            }
        }
    }
    ASSERT_EQ(app->m_AppState, APP_TITLE);

    // Title, setup, then per round an interlude, a passing shop and an
    // arena; the match ends on the winner screen and the title.
    const std::vector<int> opening = {APP_TITLE, APP_ENTER_SETUP, APP_SETUP, APP_INTERLUDE,
                                      APP_SHOP,  APP_BUILD_ARENA, APP_ROUND};
    ASSERT_GE(states.size(), opening.size());
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + long(opening.size())), opening);
    const std::vector<int> ending = {APP_ROUND, APP_INTERLUDE, APP_MATCH_WINNER, APP_TITLE};
    EXPECT_EQ(std::vector<int>(states.end() - long(ending.size()), states.end()), ending);
    EXPECT_EQ(Count(APP_ROUND), rounds);
    EXPECT_EQ(Count(APP_SHOP), rounds);
    EXPECT_EQ(shopTicks, rounds);  // one tick each: nobody shops
    EXPECT_EQ(Count(APP_INTERLUDE), rounds + 1);
    EXPECT_GE(rounds, 2);
    int winners = 0;
    for (int s = 1; s <= PLAYER_ROWS; ++s) {
        EXPECT_LE(Profile(s)[PF_WINS], 2);
        if (Profile(s)[PF_WINS] == 2) {
            ++winners;
            EXPECT_EQ(Match(M_WINNER_IMAGE), IMG_CHR_BASE + Profile(s)[PF_CHARACTER]);
        }
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(app->m_HiScores[0], 0);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 77);
}

// A match played to its end by a human winner: the interlude and the winner
// screen show the match score, and the title's Top list has it.
TEST_F(MatchFlowTest, AWonMatchPutsItsScoreOnTheTopList) {
    Press(KEY_ENTER);
    ChooseOption(ROW_WINS, 0);   // "1"
    ChooseOption(ROW_TIMER, 1);  // "1 Min"
    StartFromTheSetup();
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_ROUND && app->m_ReadyTicks == 0; }, 2000));
    ASSERT_TRUE(FlameUnderACpuPlayer());
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_INTERLUDE; }, 400));
    ASSERT_EQ(Profile(1)[PF_WINS], 1);
    const int score = app->m_Score;  // the only round's score is the match's
    EXPECT_GE(score, SCORE_POINTS_CPU_DOWN + SCORE_POINTS_WIN);
    EXPECT_EQ(app->m_MatchScore, score);
    ASSERT_TRUE(RunUntil([&] { return TextDrawn(u"Match " + bbStringFromInt(score)); }, 60));
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_MATCH_WINNER; }, 400));
    EXPECT_EQ(app->m_HiScores[0], score);  // recorded as the match ends
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], score);
    const std::string saved = ReadFile(dir + "/.grelmstate");
    const std::string pair = "|" + std::to_string(score) + "|" + std::to_string(score) + "|";
    EXPECT_NE(saved.find(pair), std::string::npos) << saved;
    Tick();
    EXPECT_TRUE(TextDrawn(u"Match score " + bbStringFromInt(score)));
    ASSERT_TRUE(RunUntil([&] { return Match(M_INTERLUDE_TIMER) < WINNER_KEYS_FROM; }, 200));
    Press(KEY_ENTER);
    ASSERT_EQ(app->m_AppState, APP_TITLE);
    ASSERT_TRUE(RunUntil([&] { return TextDrawn(bbStringFromInt(score)); }, 60));  // on the Top list
}

TEST_F(MatchFlowTest, QuittingRoundTwoRecordsTheMatchScore) {
    Press(KEY_ENTER);
    ChooseOption(ROW_WINS, 2);   // "3": round 1 cannot end the match
    ChooseOption(ROW_TIMER, 1);  // "1 Min"
    StartFromTheSetup();
    // Round 1: the keyboard's player stands still until the round is decided.
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_ROUND; }, 2000));
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState != APP_ROUND; }, 20000));
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_SHOP && Match(M_ROUND) == 2; }, 2000));
    const int roundOne = app->m_Score;
    EXPECT_EQ(app->m_MatchScore, roundOne);
    Press(KEY_LEFT);
    Press(KEY_ENTER);
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_ROUND && app->m_ReadyTicks == 0; }, 200));
    EXPECT_EQ(app->m_Score, 0);
    EXPECT_EQ(app->m_MatchScore, roundOne);
    // Round 2: a flame catches the CPU player while the keyboard's player
    // stands.
    ASSERT_TRUE(FlameUnderACpuPlayer());
    ASSERT_TRUE(RunUntil([&] { return app->m_Score > 0; }, 5));
    EXPECT_EQ(app->m_Score, SCORE_POINTS_CPU_DOWN);
    Tick();
    EXPECT_TRUE(TextDrawn(u"Score 50"));
    EXPECT_EQ(app->m_MatchScore, roundOne + SCORE_POINTS_CPU_DOWN);
    // Pause, choose quit, confirm: GAME OVER, then the title with the match
    // score recorded, the quit round's included.
    Press(KEY_ESCAPE);
    Press(KEY_LEFT);
    Press(KEY_ENTER);
    EXPECT_EQ(app->m_GameOver, 1);
    ASSERT_TRUE(RunUntil([&] { return TextDrawn(u"GAME"); }, 10));
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_TITLE; }, 120));
    const int score = roundOne + SCORE_POINTS_CPU_DOWN;
    EXPECT_EQ(app->m_HiScores[0], score);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], score);
    const std::string saved = ReadFile(dir + "/.grelmstate");
    const std::string pair = "|" + std::to_string(score) + "|" + std::to_string(score) + "|";
    EXPECT_NE(saved.find(pair), std::string::npos) << saved;  // Top 0 and Last 0 side by side
}

TEST_F(MatchFlowTest, AMatchPlayedByMouseAlone) {
    Step(40);                   // the title has slid in
    Click(640 - 70, 480 - 48);  // the play button
    ASSERT_EQ(app->m_AppState, APP_SETUP);
    Step(60);
    // Values are 76 apart from x = 128; a click picks the value and its row,
    // and the rows scroll to it.
    auto rowY = [&](int row) { return float(Match(M_SETUP_SCROLL) + 44 * (row - 1) + 14); };
    Click(128 + 2 * 76, rowY(ROW_WINS));  // "3": round 1 cannot end the match
    ASSERT_EQ(app->m_Opt[OPT_WINS], 2);
    Step(60);
    Click(128 + 76, rowY(ROW_TIMER));  // "1 Min"
    ASSERT_EQ(app->m_Opt[OPT_TIMER], 1);
    Step(60);
    Click(128, rowY(7));  // "Classic" theme; "START!" comes into view
    ASSERT_EQ(Match(M_SETUP_CURSOR), 7);
    Step(60);
    Click(320, rowY(ROW_START));  // selects
    Click(320, rowY(ROW_START));  // starts
    ASSERT_EQ(app->m_AppState, APP_INTERLUDE);
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_ROUND; }, 400));
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_SHOP && Match(M_ROUND) == 2; }, 20000));
    Step();
    Click(32, 80);  // the left "Exit"
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_ROUND && app->m_ReadyTicks == 0; }, 200));
    Click(16, 16);  // the pause button
    EXPECT_EQ(app->m_Paused, 1);
    Step(20);
    Click(320 - 140, float(app->m_PausePanelY - 64));  // quit
    EXPECT_EQ(app->m_GameOver, 1);
    ASSERT_TRUE(RunUntil([&] { return app->m_AppState == APP_TITLE; }, 120));
}

}  // namespace
