// One CPU decision at a time, on hand-drawn arenas: flight, closed lanes,
// dead ends, no turning straight back, bombs only with an escape and fewer
// than two out, danger lanes, the wander target.
#include <functional>

#include "tests/arena/arena_tables.h"

namespace {

class CpuTest : public ArenaTablesTest {
protected:
    int row = 0;
    // A fresh arena from the map with a CPU player at (4, 4).
    void Place(std::initializer_list<const char*> rows) {
        ClearTables();
        Map(rows);
        row = AddPlayer(4, 4, CONTROL_CPU, 6);
    }
    // Runs `trials` decisions from the same start, each with its own seed.
    void ForSeeds(int trials, const std::function<void()>& prepare, const std::function<void(int)>& check) {
        for (int seed = 1; seed <= trials; ++seed) {
            prepare();
            bb_random_Seed = uint32_t(seed) * 7919u;
            Think(row);
            check(seed);
        }
    }
};

// A corridor to the left (three cells), one cell up and down, wall right.
const std::initializer_list<const char*> LEFT_CORRIDOR = {
    "#########", "#########", "#########", "####.####", "#...b####",
    "####.####", "#########", "#########", "#########"};

TEST_F(CpuTest, OnItsOwnNewBombItFleesAlongTheLongestLane) {
    ForSeeds(300, [&] { Place(LEFT_CORRIDOR); },
             [&](int seed) {
                 EXPECT_EQ(P(row)[P_AIHEADING], DIR_LEFT) << seed;
                 EXPECT_EQ(Walking(), DIR_LEFT) << seed;
                 EXPECT_EQ(app->m_InBomb, 0) << seed;
             });
}

TEST_F(CpuTest, AFlameTwoCellsUpClosesThatLane) {
    // Up: floor, flame, floor; down: three floors. Counting the floor beyond
    // the flame would make up as long as down, and up is tested first.
    const auto map = {"#########", "####.####", "####f####", "####.####", "####b####",
                      "####.####", "####.####", "####.####", "#########"};
    ForSeeds(300, [&] { Place(map); }, [&](int seed) { EXPECT_EQ(P(row)[P_AIHEADING], DIR_DOWN) << seed; });
}

TEST_F(CpuTest, InADeadEndItNeverLaysAndGivesUpEveryTwentyOneTicks) {
    const auto map = {"#########", "#########", "#########", "####s####", "###s.s###",
                      "####s####", "#########", "#########", "#########"};
    Place(map);
    bb_random_Seed = 99;
    for (int tick = 1; tick <= 63; ++tick) {
        uint32_t seed = bb_random_Seed;
        for (int draw = 0; draw < 7; ++draw) seed = seed * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
        Think(row);
        EXPECT_EQ(bb_random_Seed, seed) << "only the seven danger-lane draws, tick " << tick;
        EXPECT_EQ(app->m_InBomb, 0) << tick;
        EXPECT_EQ(Walking(), DIR_NONE) << tick;
        EXPECT_EQ(P(row)[P_AIHEADING], DIR_NONE) << tick;
        EXPECT_EQ(P(row)[P_AISTUCK], tick % 21) << tick;
    }
}

TEST_F(CpuTest, AGhostSeesSoftBlocksAsFree) {
    const auto map = {"#########", "#########", "#########", "####s####", "###sbs###",
                      "####s####", "#########", "#########", "#########"};
    // On its bomb, walled by soft blocks: a ghost flees through them (the
    // first free lane in flight order is left), anyone else stays put.
    for (int power : {POWER_GHOST, POWER_NONE}) {
        Place(map);
        P(row)[P_POWER] = float(power);
        Think(row);
        EXPECT_EQ(P(row)[P_AIHEADING], power == POWER_GHOST ? DIR_LEFT : DIR_NONE) << power;
    }
}

TEST_F(CpuTest, ADecisionThatReversesARecentMoveBecomesAStop) {
    // On its bomb with only the right lane open, flight always says right.
    const auto map = {"#########", "#########", "#########", "#########", "####b...#",
                      "#########", "#########", "#########", "#########"};
    struct Case {
        int older, last, heading;
    } cases[] = {{DIR_NONE, DIR_NONE, DIR_RIGHT},
                 {DIR_NONE, DIR_LEFT, DIR_NONE},
                 {DIR_LEFT, DIR_UP, DIR_NONE},
                 {DIR_UP, DIR_DOWN, DIR_RIGHT},
                 {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT}};
    for (const Case& c : cases) {
        Place(map);
        P(row)[P_AIOLDER] = float(c.older);
        P(row)[P_AILAST] = float(c.last);
        Think(row);
        EXPECT_EQ(P(row)[P_AIHEADING], c.heading) << c.older << " " << c.last;
        EXPECT_EQ(P(row)[P_AILAST], c.heading);
        EXPECT_EQ(P(row)[P_AIOLDER], c.last);
        EXPECT_EQ(Walking(), c.heading);
    }
}

const std::initializer_list<const char*> OPEN_FLOOR = {
    "#########", "#.......#", "#.......#", "#.......#", "#.......#",
    "#.......#", "#.......#", "#.......#", "#########"};

TEST_F(CpuTest, LaysWithAnEscapeLessOftenWithABombOutAndNeverWithTwo) {
    const int trials = 900;
    for (float out : {0.0f, 1.0f, 2.0f}) {
        int laid = 0;
        ForSeeds(trials,
                 [&] {
                     Place(OPEN_FLOOR);
                     P(row)[P_AIHEADING] = DIR_LEFT;  // heading for an escape on the left
                     P(row)[P_BOMBSOUT] = out;
                     P(row)[P_BOMBMAX] = 16;
                 },
                 [&](int) { laid += app->m_InBomb; });
        // One in three, one in six, never.
        const int expected[] = {trials / 3, trials / 6, 0};
        EXPECT_NEAR(laid, expected[int(out)], out < 2 ? trials / 12 : 0) << out;
    }
}

TEST_F(CpuTest, NeverWalksIntoAColumnWithDangerAhead) {
    int turned[4] = {};
    ForSeeds(300,
             [&] {
                 Place(OPEN_FLOOR);
                 app->p_Cell(5, 6)[C_KIND] = CELL_FLAME;  // one column right, two rows down
                 P(row)[P_AIHEADING] = P(row)[P_AILAST] = DIR_RIGHT;
             },
             [&](int seed) {
                 const int heading = int(P(row)[P_AIHEADING]);
                 EXPECT_NE(heading, DIR_RIGHT) << seed;
                 if (heading >= 0) ++turned[heading];
             });
    EXPECT_GT(turned[DIR_UP], 0);
    EXPECT_GT(turned[DIR_DOWN], 0);
    EXPECT_EQ(turned[DIR_LEFT], 0);  // straight back is a stop
}

TEST_F(CpuTest, BlockedHeadingOffCentreNudgesTowardTheCentre) {
    Place(LEFT_CORRIDOR);
    app->p_Cell(4, 4)[C_KIND] = CELL_EMPTY;
    app->p_Cell(4, 3)[C_KIND] = CELL_HARD;
    P(row)[P_AIHEADING] = DIR_UP;
    P(row)[P_OFFX] = -0.3f;
    P(row)[P_OFFY] = 0.25f;
    P(row)[P_AISTUCK] = 4;
    Think(row);
    EXPECT_EQ(app->m_InRight, 1);
    EXPECT_EQ(app->m_InUp, 1);
    EXPECT_EQ(app->m_InLeft + app->m_InDown, 0);
    EXPECT_EQ(P(row)[P_AISTUCK], 5);
    EXPECT_EQ(P(row)[P_AIHEADING], DIR_UP);
}

TEST_F(CpuTest, NearACellCentreABlockedHeadingIsAStop) {
    Place(LEFT_CORRIDOR);
    app->p_Cell(4, 4)[C_KIND] = CELL_EMPTY;
    app->p_Cell(4, 3)[C_KIND] = CELL_HARD;
    app->p_Cell(4, 5)[C_KIND] = CELL_HARD;
    app->p_Cell(3, 4)[C_KIND] = CELL_HARD;
    P(row)[P_AIHEADING] = DIR_UP;
    P(row)[P_AISTUCK] = 7;
    Think(row);
    EXPECT_EQ(P(row)[P_AIHEADING], DIR_NONE);
    EXPECT_EQ(P(row)[P_AISTUCK], 0);
    EXPECT_EQ(Walking(), DIR_NONE);
}

TEST_F(CpuTest, WanderTargetIsARandomInnerCellOrAnotherLivePlayer) {
    Place(OPEN_FLOOR);
    const int other = AddPlayer(8, 1, CONTROL_CPU, 7);  // a cell no random target can be
    P(row)[P_CELLX] = 8;
    P(row)[P_CELLY] = 8;                                 // nor this one
    Select(row);
    const int trials = 3200;
    int atOther = 0, atSelf = 0;
    bb_random_Seed = 5;
    for (int i = 0; i < trials; ++i) {
        P(row)[P_TARGETX] = 0;
        app->p_WanderTarget();
        const float tx = P(row)[P_TARGETX], ty = P(row)[P_TARGETY];
        if (tx == 8 && ty == 1) {
            ++atOther;
        } else if (tx == 8 && ty == 8) {
            ++atSelf;
        } else {
            EXPECT_TRUE(tx >= 1 && tx <= 7 && ty >= 1 && ty <= 7) << tx << "," << ty;
        }
    }
    EXPECT_EQ(atSelf, 0);
    EXPECT_NEAR(atOther, trials / 32, trials / 64);  // one row in 32
    // A dead player is never a target.
    P(other)[P_STATE] = PSTATE_DYING;
    atOther = 0;
    for (int i = 0; i < trials; ++i) {
        P(row)[P_TARGETX] = 0;
        app->p_WanderTarget();
        atOther += P(row)[P_TARGETX] == 8;
    }
    EXPECT_EQ(atOther, 0);
    // With a target set it changes about once in 90 calls.
    int changes = 0;
    for (int i = 0; i < 9000; ++i) {
        P(row)[P_TARGETX] = 100;
        app->p_WanderTarget();
        changes += P(row)[P_TARGETX] != 100;
    }
    EXPECT_NEAR(changes, 100, 40);
}

}  // namespace
