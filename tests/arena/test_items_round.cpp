// The powers of a human player in real round ticks: a pushed bomb glides and
// rolls on, the detonator, a ghost inside a block, rapid laying.
#include "host/keycodes.h"
#include "tests/arena/arena_tables.h"

namespace {

class PowersInRoundTest : public ArenaTablesTest {
protected:
    int row = 0;
    // The map, a keyboard player at (x, y) with `power`, and a second player
    // walled in at the far end so that the round stays undecided.
    void Begin(std::initializer_list<const char*> rows, int x, int y, int power) {
        ClearTables();
        Map(rows);
        row = AddPlayer(x, y, CONTROL_KEYBOARD, 1);
        P(row)[P_POWER] = float(power);
        AddPlayer(app->m_ArenaW, app->m_ArenaH, CONTROL_JOY_FIRST, 2);
        app->m_Opt[OPT_TIMER] = 0;
        app->m_ReadyTicks = 0;
        app->m_RoundOverTicks = 0;
        app->m_AppState = APP_ROUND;
    }
    float* Bomb(int x, int y) {
        float* cell = app->p_Cell(x, y);
        cell[C_KIND] = CELL_BOMB;
        cell[C_TAG] = float(row * PLAYER_STRIDE);
        cell[C_TIMER] = 79;
        cell[C_RATE] = 0.5f;
        cell[C_RANGE] = 1;
        P(row)[P_LASTBOMBX] = float(x);
        P(row)[P_LASTBOMBY] = float(y);
        return cell;
    }
    // The column of the only bomb in row y, or -1.
    int BombColumn(int y) {
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            if (Kind(x, y) == CELL_BOMB) return x;
        }
        return -1;
    }
    int Bombs() {
        int n = 0;
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            for (int y = 0; y <= app->m_ArenaH; ++y) n += Kind(x, y) == CELL_BOMB;
        }
        return n;
    }
};

const std::initializer_list<const char*> CORRIDOR = {"##########", "#........#", "##########"};

TEST_F(PowersInRoundTest, APushedBombGlidesInAndRollsOnOnceAtRest) {
    Begin(CORRIDOR, 1, 1, POWER_PUSH);
    Bomb(2, 1);
    host.PressKey(KEY_SPACE);
    host.PressKey(KEY_RIGHT);
    std::vector<int> pushedOn;
    int column = 2;
    for (int tick = 1; tick <= 50; ++tick) {
        host.Tick();
        const int now = BombColumn(1);
        ASSERT_GE(now, column) << tick;
        if (now != column) {
            pushedOn.push_back(tick);
            EXPECT_EQ(app->p_Cell(now, 1)[C_SLIDEX], -1.0f) << tick;
        } else if (!pushedOn.empty()) {
            // Gliding in: 0.15 closer each tick, then at rest.
            const float slide = app->p_Cell(now, 1)[C_SLIDEX];
            EXPECT_NEAR(slide, std::min(0.0f, -1.0f + 0.15f * float(tick - pushedOn.back())), 1e-5f) << tick;
        }
        column = now;
    }
    // Pushed again seven ticks later each time, until the border stops it.
    EXPECT_EQ(pushedOn, (std::vector<int>{1, 8, 15, 22, 29, 36}));
    EXPECT_EQ(column, 8);
    EXPECT_EQ(P(row)[P_LASTBOMBX], 8);
    EXPECT_EQ(P(row)[P_CELLX], 1);  // holding the key, the pusher stands still
    EXPECT_EQ(P(row)[P_OFFX], 0);
}

TEST_F(PowersInRoundTest, TheDetonatorFiresWithinThreeTicksOfTheSecondPress) {
    Begin(CORRIDOR, 4, 1, POWER_DETONATE);
    host.PressKey(KEY_SPACE);
    host.Tick();
    ASSERT_EQ(Kind(4, 1), CELL_BOMB);
    host.Tick(5);  // still held: nothing more
    EXPECT_EQ(Kind(4, 1), CELL_BOMB);
    host.ReleaseKey(KEY_SPACE);
    host.Tick();
    host.PressKey(KEY_SPACE);
    host.Tick();
    EXPECT_GT(79 - app->p_Cell(4, 1)[C_TIMER], 0);
    EXPECT_EQ(Bombs(), 1);  // the second press lays nothing
    int ticks = 0;
    while (Kind(4, 1) == CELL_BOMB && ticks < 10) {
        host.Tick();
        ++ticks;
    }
    EXPECT_EQ(Kind(4, 1), CELL_BLAST);
    EXPECT_LE(ticks, 3);
}

TEST_F(PowersInRoundTest, AGhostInsideABlockCannotLayAndKeepsItsPower) {
    Begin({"##########", "#.s......#", "##########"}, 2, 1, POWER_GHOST);
    host.PressKey(KEY_SPACE);
    host.Tick(3);
    EXPECT_EQ(Kind(2, 1), CELL_SOFT);
    EXPECT_EQ(Bombs(), 0);
    EXPECT_EQ(P(row)[P_POWER], POWER_GHOST);
    // Walking out onto the floor while holding the key: a fresh press lays.
    host.ReleaseKey(KEY_SPACE);
    P(row)[P_CELLX] = 3;
    host.Tick();
    host.PressKey(KEY_SPACE);
    host.Tick();
    EXPECT_EQ(Kind(3, 1), CELL_BOMB);
    EXPECT_EQ(P(row)[P_POWER], POWER_NONE);
}

TEST_F(PowersInRoundTest, RapidLaysInEveryFloorCellReachedUpToBombMax) {
    Begin(CORRIDOR, 1, 1, POWER_RAPID);
    P(row)[P_BOMBMAX] = 3;
    P(row)[P_SPEED] = 0.15f;
    host.PressKey(KEY_SPACE);
    host.PressKey(KEY_RIGHT);
    host.Tick(40);  // about six cells at top speed
    EXPECT_GE(P(row)[P_CELLX], 5);
    for (int x = 1; x <= 8; ++x) EXPECT_EQ(Kind(x, 1), x <= 3 ? CELL_BOMB : CELL_EMPTY) << x;
}

}  // namespace
