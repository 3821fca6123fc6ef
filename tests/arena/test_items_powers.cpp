// The push and detonate powers of a human holding the bomb key.
#include "tests/arena/arena_tables.h"

namespace {

// These tests call p_UsePowers directly on a floor five cells wide and three high, without running
// round ticks. LayBomb writes a bomb into the grid and into the player's last-bomb fields, Hold
// raises the input flags, and the call then moves the bomb or shortens its fuse. A case sets the
// power after Prepare, since Prepare clears the tables and adds the player anew.
class PowersTest : public ArenaTablesTest {
protected:
    int row = 0;
    void SetUp() override {
        ArenaTablesTest::SetUp();
        Prepare();
    }
    void Prepare() {
        ClearTables();
        Map({"#######",
             "#.....#",
             "#.....#",
             "#.....#",
             "#######"});
        row = AddPlayer(1, 1, CONTROL_KEYBOARD, 1);
        Select(row);
    }
    // A bomb of the player at (x, y), remembered as its last bomb.
    float* LayBomb(int x, int y, float timer = 60) {
        // The pointer belongs to the cell, not the bomb: after a push it refers to the vacated
        // cell.
        float* cell = app->p_Cell(x, y);
        cell[C_KIND] = CELL_BOMB;
        // The owner is stored as the offset of its row in the player table, not as the row number.
        cell[C_TAG] = float(row * PLAYER_STRIDE);
        cell[C_ANGLE] = 30;
        cell[C_TIMER] = timer;
        cell[C_RATE] = 0.5f;
        cell[C_RANGE] = 3;
        P(row)[P_LASTBOMBX] = float(x);
        P(row)[P_LASTBOMBY] = float(y);
        P(row)[P_BOMBSOUT] = 1;
        return cell;
    }
    // Taking a pointer to member lets a case table choose the direction. Flags already raised stay
    // raised.
    void Hold(int c_MyApp::*flag) {
        app->m_InBomb = 1;
        app->*flag = 1;
    }
};

TEST_F(PowersTest, PushMovesTheBombOneCellAndItGlidesIn) {
    struct Case {
        const char* name;
        int c_MyApp::*flag;
        int dx, dy;
    } cases[] = {{"left", &c_MyApp::m_InLeft, -1, 0},
                 {"right", &c_MyApp::m_InRight, 1, 0},
                 {"up", &c_MyApp::m_InUp, 0, -1},
                 {"down", &c_MyApp::m_InDown, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare();
        P(row)[P_POWER] = POWER_PUSH;
        // A timer of 55 differs from LayBomb's default of 60, so the checks can tell a fuse
        // carried over from a fresh one.
        float* old = LayBomb(3, 2, 55);
        Hold(c.flag);
        app->p_UsePowers();
        const float* moved = app->p_Cell(3 + c.dx, 2 + c.dy);
        EXPECT_EQ(Kind(3, 2), CELL_EMPTY);
        EXPECT_EQ(CodeOf(moved[C_KIND]), CELL_BOMB);
        EXPECT_EQ(moved[C_TIMER], 55);
        EXPECT_EQ(moved[C_TAG], row * PLAYER_STRIDE);
        EXPECT_EQ(moved[C_ANGLE], 30);
        EXPECT_EQ(moved[C_RATE], 0.5f);
        EXPECT_EQ(moved[C_RANGE], 3);
        EXPECT_EQ(old[C_TIMER], 0);
        EXPECT_EQ(old[C_RANGE], 0);
        // The slide starts one whole cell back toward the old place. Pushed left from column 3,
        // the bomb is in column 2 with a slide of +1, and 2 + 1 = 3.
        EXPECT_EQ(moved[C_SLIDEX], float(-c.dx));
        EXPECT_EQ(moved[C_SLIDEY], float(-c.dy));
        EXPECT_EQ(P(row)[P_LASTBOMBX], 3 + c.dx);
        EXPECT_EQ(P(row)[P_LASTBOMBY], 2 + c.dy);
        EXPECT_EQ(app->m_InLeft + app->m_InRight + app->m_InUp + app->m_InDown, 0);
    }
}

TEST_F(PowersTest, PushIsBlockedByAnythingButPlainFloor) {
    for (char what : {'1', '4', 'b', 'f', 'x', '*', 's', 't', '#'}) {
        SCOPED_TRACE(what);
        Prepare();
        P(row)[P_POWER] = POWER_PUSH;
        LayBomb(3, 2);
        app->p_Cell(2, 2)[C_KIND] = float(CodeFor(what));
        Hold(&c_MyApp::m_InLeft);
        app->p_UsePowers();
        EXPECT_EQ(Kind(3, 2), CELL_BOMB);
        EXPECT_EQ(Kind(2, 2), CodeFor(what));
        // A blocked push leaves the direction flag raised, unlike a successful one, which clears
        // all four.
        EXPECT_EQ(app->m_InLeft, 1);
    }
}

TEST_F(PowersTest, OnePushPerTickAndOnlyABombAtRest) {
    P(row)[P_POWER] = POWER_PUSH;
    float* bomb = LayBomb(3, 2);
    // A slide on either axis blocks the push: here the bomb glides vertically while the push is
    // sideways.
    bomb[C_SLIDEY] = 0.15f;  // still gliding
    Hold(&c_MyApp::m_InLeft);
    app->m_InRight = 1;
    app->p_UsePowers();
    EXPECT_EQ(Kind(3, 2), CELL_BOMB);
    bomb[C_SLIDEY] = 0;
    // The flags are not raised again here, so this push also shows that the refused call left them
    // alone.
    app->p_UsePowers();
    // Left is tried first; the flags are then cleared, so right does nothing.
    EXPECT_EQ(Kind(2, 2), CELL_BOMB);
    EXPECT_EQ(Kind(3, 2), CELL_EMPTY);
    EXPECT_EQ(Kind(4, 2), CELL_EMPTY);
    EXPECT_EQ(app->m_InRight, 0);
}

TEST_F(PowersTest, PushNeedsTheLastBombInsideTheBorderAndTheKey) {
    P(row)[P_POWER] = POWER_PUSH;
    LayBomb(3, 2);
    app->m_InLeft = 1;  // bomb key not held
    app->p_UsePowers();
    EXPECT_EQ(Kind(3, 2), CELL_BOMB);
    // The last bomb has gone off: its cell holds a flame, nothing moves.
    app->p_Cell(3, 2)[C_KIND] = CELL_FLAME;
    // With the key now held, only the missing bomb can stop the push.
    Hold(&c_MyApp::m_InLeft);
    app->p_UsePowers();
    EXPECT_EQ(Kind(2, 2), CELL_EMPTY);
    EXPECT_EQ(Kind(3, 2), CELL_FLAME);
}

// The fuse is cut to 1, not to 0, and never lengthened: 150 becomes 1, but 0.5 stays 0.5. The
// latch marks a press as used, so a key still held from laying does nothing. With no bomb out, the
// latch stays 0.
TEST_F(PowersTest, DetonatorCutsTheFuseOnAFreshPress) {
    struct Case {
        const char* name;
        int latch;
        float bombsOut, timer;
        float timerAfter;
        int latchAfter;
    } cases[] = {
        {"fresh press", 0, 1, 150, 1, 1},
        {"key still held from laying", 1, 1, 150, 150, 1},
        {"no bomb out", 0, 0, 150, 150, 0},
        {"fuse nearly out", 0, 1, 0.5f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare();
        P(row)[P_POWER] = POWER_DETONATE;
        float* bomb = LayBomb(3, 2, c.timer);
        // This must follow LayBomb, which sets the count to 1.
        P(row)[P_BOMBSOUT] = c.bombsOut;
        app->p_Profile(1)[PF_LATCH] = c.latch;
        app->m_InBomb = 1;
        app->p_UsePowers();
        EXPECT_EQ(bomb[C_TIMER], c.timerAfter);
        EXPECT_EQ(app->p_Profile(1)[PF_LATCH], c.latchAfter);
    }
}

TEST_F(PowersTest, CpuPlayersNeverPushOrDetonate) {
    const int cpu = AddPlayer(5, 3, CONTROL_CPU, 6);
    Select(cpu);
    P(cpu)[P_POWER] = POWER_PUSH;
    // The bomb is set up by hand because LayBomb would record it for the human in row, not for the
    // CPU player.
    float* bomb = app->p_Cell(4, 3);
    bomb[C_KIND] = CELL_BOMB;
    bomb[C_TIMER] = 60;
    P(cpu)[P_LASTBOMBX] = 4;
    P(cpu)[P_LASTBOMBY] = 3;
    P(cpu)[P_BOMBSOUT] = 1;
    // The input flags belong to the app, not to a player, so they are up while the CPU player is
    // selected and must still have no effect on it.
    Hold(&c_MyApp::m_InLeft);
    app->p_UsePowers();
    EXPECT_EQ(Kind(4, 3), CELL_BOMB);
    P(cpu)[P_POWER] = POWER_DETONATE;
    app->p_UsePowers();
    EXPECT_EQ(bomb[C_TIMER], 60);
    EXPECT_EQ(app->p_Profile(6)[PF_LATCH], 0);
}

}  // namespace
