// Moving a player: speed and cell changes, free directions with their
// allowances, the order of directions, corner sliding, READY! and CPU rows.
#include "tests/support/round_fixture.h"

namespace {

using MoveTest = RoundTest;


TEST_F(MoveTest, SpeedDecidesTheTicksToTheNextCell) {
    struct Case {
        float speed;
        int ticks;
        float offAfter;
    } cases[] = {{0.05f, 10, -0.5f}, {0.15f, 4, -0.4f}};  // ten steps of 0.05f sum to just above 0.5
    for (const Case& c : cases) {
        OpenRound(1);
        PlaceAt(1, 3, 3);
        Player(1)[P_SPEED] = c.speed;
        host.PressKey(KEY_RIGHT);
        int changed = 0;
        for (int t = 1; t <= 20 && !changed; ++t) {
            Play();
            if (Player(1)[P_CELLX] == 4) changed = t;
        }
        host.ReleaseKey(KEY_RIGHT);
        EXPECT_EQ(changed, c.ticks) << c.speed;
        EXPECT_NEAR(Player(1)[P_OFFX], c.offAfter, 0.01f);
        EXPECT_EQ(Player(1)[P_FACING], DIR_RIGHT);
        EXPECT_GT(Player(1)[P_WALK], 0);
        Play();
        EXPECT_EQ(Player(1)[P_WALK], 0);  // standing still
    }
}

TEST_F(MoveTest, ABlockedNeighbourLeavesOnlyTheWayBackToTheCentreLine) {
    OpenRound(1);
    PlaceAt(1, 3, 3);
    Cell(4, 3)[C_KIND] = CELL_SOFT;
    host.PressKey(KEY_RIGHT);
    Play(5);
    EXPECT_EQ(Player(1)[P_OFFX], 0);
    PlaceAt(1, 3, 3, -0.3f);
    Play(10);
    const float off = Player(1)[P_OFFX];
    EXPECT_GT(off, -0.1f);
    EXPECT_LE(off, 0.0f);
    EXPECT_EQ(Player(1)[P_CELLX], 3);
}

TEST_F(MoveTest, UpComesBeforeRightAndABlockedWayGivesTheNext) {
    OpenRound(1);
    PlaceAt(1, 3, 3);
    host.PressKey(KEY_UP);
    host.PressKey(KEY_RIGHT);
    Play();
    EXPECT_LT(Player(1)[P_OFFY], 0);
    EXPECT_EQ(Player(1)[P_OFFX], 0);
    EXPECT_EQ(Player(1)[P_FACING], DIR_UP);
    PlaceAt(1, 3, 3);
    Cell(3, 2)[C_KIND] = CELL_HARD;
    Play();
    EXPECT_EQ(Player(1)[P_OFFY], 0);
    EXPECT_GT(Player(1)[P_OFFX], 0);
    EXPECT_EQ(Player(1)[P_FACING], DIR_RIGHT);
}

TEST_F(MoveTest, MovingUpPastAPillarSlidesTowardTheColumn) {
    OpenRound(1);
    PlaceAt(1, 3, 5, 0.3f);
    Cell(4, 5)[C_KIND] = CELL_HARD;
    host.PressKey(KEY_UP);
    const float expected[] = {0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0.0f, 0.0f};
    for (float e : expected) {
        Play();
        EXPECT_NEAR(Player(1)[P_OFFX], e, 1e-5f);
    }
    EXPECT_EQ(Player(1)[P_OFFX], 0);
}

TEST_F(MoveTest, NothingMovesDuringReadyOrPause) {
    Join(1);
    Join(2);
    Build(CLOCK_MS, READY_TICKS);
    ClearInterior();
    host.PressKey(KEY_RIGHT);
    host.PressKey(KEY_SPACE);
    Play(READY_TICKS - 1);
    EXPECT_EQ(Player(1)[P_OFFX], 0);
    EXPECT_EQ(Kind(1, 1), CELL_EMPTY);
    Play();
    EXPECT_EQ(app->m_ReadyTicks, 0);
    Play();
    EXPECT_GT(Player(1)[P_OFFX], 0);
    app->m_Paused = 1;  // as the back key opens the pause menu: held keys do nothing there
    app->m_PauseDir = 1;
    app->m_KeyLock = LOCK_TAKEN;
    const float off = Player(1)[P_OFFX];
    Play(5);
    EXPECT_EQ(Player(1)[P_OFFX], off);
}

TEST_F(MoveTest, JoystickPlayersReadTheirOwnStickAndCpuRowsReadNothing) {
    for (int s : {1, 2, 6}) Join(s);
    Build();
    ClearInterior();
    PlaceAt(1, 3, 3);
    PlaceAt(2, 7, 3);
    PlaceAt(3, 11, 3);
    for (int d = -1; d <= 1; d += 2) Cell(11 + d, 3)[C_KIND] = Cell(11, 3 + d)[C_KIND] = CELL_HARD;
    HeadlessPlatform::Joystick& joy = host.platform.JoystickState(0);
    joy.present = true;
    joy.axes = {0.9f, 0.0f};
    joy.buttons.assign(32, 0);
    host.PressKey(KEY_RIGHT);
    app->m_Pad[ACT_DOWN] = PAD_HELD;  // the pad answers for every human control
    Play(3);
    EXPECT_GT(Player(1)[P_OFFY], 0);  // keyboard: the pad's down comes before right
    EXPECT_GT(Player(2)[P_OFFY], 0);
    app->m_Pad[ACT_DOWN] = PAD_RELEASED;
    PlaceAt(1, 3, 3);
    PlaceAt(2, 7, 3);
    Play(3);
    EXPECT_GT(Player(1)[P_OFFX], 0);
    EXPECT_GT(Player(2)[P_OFFX], 0);  // joystick 0's stick to the right
    EXPECT_EQ(Player(3)[P_OFFX], 0);  // a walled-in CPU row: no decision, and no device moves it
    EXPECT_EQ(Player(3)[P_OFFY], 0);
}

}  // namespace
