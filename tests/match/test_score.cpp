// The score rule, its place on the round's screen, the highscore place of a
// score and the game-over overlay's fade on the title.
#include "tests/match/match_fixture.h"

namespace {

class ScoreTest : public MatchTest {
protected:
    // Row 1 the keyboard, row 2 a CPU player, row 3 joystick 0.
    void Players() {
        app->p_ResetPlayers();
        app->p_AddPlayer(1, 1, 1, CONTROL_KEYBOARD, 1);
        app->p_AddPlayer(3, 3, 2, CONTROL_CPU, 10);
        app->p_AddPlayer(5, 5, 3, 0, 2);
        app->m_Score = 0;
    }
};

TEST_F(ScoreTest, PointsForTheHumansPlay) {
    enum Standing { BOTH_HUMANS, ONE_HUMAN, HUMANS_DYING, HUMANS_OUT };
    struct Case {
        int event, row;
        Standing humans;
        int points;
    } cases[] = {
        {SCORE_ITEM_TAKEN, 1, BOTH_HUMANS, SCORE_POINTS_ITEM},
        {SCORE_ITEM_TAKEN, 3, BOTH_HUMANS, SCORE_POINTS_ITEM},
        {SCORE_ITEM_TAKEN, 2, BOTH_HUMANS, 0},
        {SCORE_PLAYER_DOWN, 2, BOTH_HUMANS, SCORE_POINTS_CPU_DOWN},
        {SCORE_PLAYER_DOWN, 2, ONE_HUMAN, SCORE_POINTS_CPU_DOWN},
        {SCORE_PLAYER_DOWN, 2, HUMANS_DYING, 0},
        {SCORE_PLAYER_DOWN, 2, HUMANS_OUT, 0},
        {SCORE_PLAYER_DOWN, 1, BOTH_HUMANS, 0},
        {SCORE_ROUND_WON, 1, ONE_HUMAN, SCORE_POINTS_WIN},
        {SCORE_ROUND_WON, 2, HUMANS_OUT, 0},
        {SCORE_ITEM_TAKEN, 0, BOTH_HUMANS, 0},
        {SCORE_ITEM_TAKEN, PLAYER_ROWS + 1, BOTH_HUMANS, 0},
    };
    for (const Case& c : cases) {
        Players();
        if (c.humans == ONE_HUMAN) app->p_Player(3)[P_STATE] = PSTATE_OUT;
        if (c.humans == HUMANS_DYING) app->p_Player(1)[P_STATE] = app->p_Player(3)[P_STATE] = PSTATE_DYING;
        if (c.humans == HUMANS_OUT) app->p_Player(1)[P_STATE] = app->p_Player(3)[P_STATE] = PSTATE_OUT;
        app->m_Score = 40;
        app->m_MatchScore = 1000;  // earlier rounds
        app->p_AddScore(c.event, c.row);
        EXPECT_EQ(app->m_Score, 40 + c.points) << "event " << c.event << " row " << c.row << " humans " << c.humans;
        EXPECT_EQ(app->m_MatchScore, 1000 + c.points) << "event " << c.event << " row " << c.row;
    }
}

TEST_F(ScoreTest, NothingScoresWhenTheCpuPlaysForEveryone) {
    app->p_ResetPlayers();
    app->p_AddPlayer(1, 1, 1, CONTROL_CPU, 1);  // the keyboard's slot, built with the HUD hidden
    app->p_AddPlayer(3, 3, 2, CONTROL_CPU, 10);
    app->m_Score = 0;
    for (int event : {SCORE_ITEM_TAKEN, SCORE_PLAYER_DOWN, SCORE_ROUND_WON}) {
        app->p_AddScore(event, 1);
        app->p_AddScore(event, 2);
    }
    EXPECT_EQ(app->m_Score, 0);
}

TEST_F(ScoreTest, TheScoreSitsUnderThePauseButtonClearOfStripAndClock) {
    Players();
    app->m_Score = 1230;
    app->m_DrawCount = 0;
    app->p_SetSize(0.75f);
    app->p_DrawScore();
    ASSERT_GT(app->m_DrawCount, 0);
    EXPECT_TRUE(TextDrawn(u"Score 1230"));
    // Glyphs reach half an advance and half a line around their handle.
    for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
        const float* r = app->m_DrawList + p;
        const bool rect = r[DR_KIND] == DRAW_RECT;
        const float left = rect ? r[DR_X] : r[DR_X] - FONT_ADVANCE / 2.0f * r[DR_SX];
        const float right = rect ? r[DR_X] + r[DR_SX] : r[DR_X] + FONT_ADVANCE / 2.0f * r[DR_SX];
        const float top = rect ? r[DR_Y] : r[DR_Y] - FONT_LINE_HEIGHT / 2.0f * r[DR_SY];
        const float bottom = rect ? r[DR_Y] + r[DR_SY] : r[DR_Y] + FONT_LINE_HEIGHT / 2.0f * r[DR_SY];
        EXPECT_GE(left, 0);
        EXPECT_GT(top, 32 + 7.5f);  // below the pause button and the strip's money (size 1.5 at y = 32)
        EXPECT_LT(bottom, 64);      // within the arena's border row, or above the arena
        EXPECT_LT(right, 160);      // well left of the clock
    }
    EXPECT_EQ(app->m_DrawSizeX, 0.75f);  // the round's draw state goes on unchanged
}

TEST_F(ScoreTest, PlaceOfAScoreInTheTopList) {
    struct Case {
        std::vector<int> top;
        int score, place;
        const char16_t* ordinal;
        bool hideHud;
    } cases[] = {
        {{}, 1, 1, u"1st!", false},                         // an empty list: any score above 0 is first
        {{}, 0, 0, u"", false},                             // 0 never enters the list
        {{500, 100}, 120, 2, u"2nd", false},
        {{500, 100}, 100, 3, u"3rd", false},                // an equal score goes below it
        {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 1, 10, u"10th", false},
        {{9, 8, 7, 6, 5, 4, 3, 2, 2, 1}, 1, 0, u"", false},
        {{500, 100}, 120, 0, u"", true},                    // the CPU played for everybody: not recorded
    };
    for (const Case& c : cases) {
        for (int i = 0; i < HISCORE_ENTRIES; ++i) app->m_HiScores[i] = 0;
        for (size_t i = 0; i < c.top.size(); ++i) app->m_HiScores[i] = c.top[i];
        app->m_ScoreTable = 1;
        app->m_Score = 0;
        app->m_MatchScore = c.score;
        app->m_HideHud = c.hideHud ? 1 : 0;
        int place = -1;
        EXPECT_EQ(app->p_MyNth(&place), String(c.ordinal)) << c.score;
        EXPECT_EQ(place, c.place) << c.score;
        // The place claimed is the place the recording gives it.
        std::vector<int> expected(app->m_HiScores, app->m_HiScores + HISCORE_LIST);
        if (c.place > 0) {
            expected.insert(expected.begin() + (c.place - 1), c.score);
            expected.pop_back();
        }
        app->p_LoadMenu();
        EXPECT_EQ(std::vector<int>(app->m_HiScores, app->m_HiScores + HISCORE_LIST), expected) << c.score;
    }
}

TEST_F(ScoreTest, AZeroScoreOnAnEmptyListClaimsNoPlaceAndLeavesTheTopListUnchanged) {
    for (int& s : app->m_HiScores) s = 0;
    app->m_HiScores[HISCORE_LIST] = 55;
    app->m_MatchScore = 0;
    app->m_GameOver = 1;
    app->m_AppState = APP_ROUND;
    Step(40);
    EXPECT_TRUE(TextDrawn(u"GAME"));
    EXPECT_FALSE(TextDrawn(u"New Highscore"));
    EXPECT_FALSE(TextDrawn(u"1st!"));
    while (app->m_AppState == APP_ROUND) Step();
    Step();  // RecordScore
    for (int i = 0; i < HISCORE_LIST; ++i) EXPECT_EQ(app->m_HiScores[i], 0);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 0);  // pushed onto the Last list
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST + 1], 55);
}

TEST_F(ScoreTest, TheOverlayRunsNinetyTicksInTheRoundAndFadesOnTheTitle) {
    app->m_GameOver = 1;
    app->m_AppState = APP_ROUND;
    Step(89);
    EXPECT_EQ(app->m_AppState, APP_ROUND);
    EXPECT_EQ(app->m_GameOverTimer, 89);
    Step();
    EXPECT_EQ(app->m_AppState, APP_RECORD_SCORE);
    EXPECT_EQ(app->m_GameOverTimer, GAME_OVER_FADE_FROM);
    Step();
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    EXPECT_EQ(app->m_GameOverTimer, GAME_OVER_FADE_FROM - 2);
    Step(36);
    EXPECT_EQ(app->m_GameOverTimer, 1);
    EXPECT_TRUE(TextDrawn(u"GAME"));
    Step();
    EXPECT_EQ(app->m_GameOverTimer, 0);
    Step();
    EXPECT_FALSE(TextDrawn(u"GAME"));
}

}  // namespace
