// A round tick allocates nothing: every operator new is counted while a busy
// "Epic!" round with 16 players plays (bombs, blasts, flames, particles,
// dying players, the HUD, the end-of-round banner).
#include "support/alloc_counter.h"
#include "support/busy_round.h"
#include "tests/support/round_fixture.h"

namespace {

using RoundAllocTest = RoundTest;

TEST_F(RoundAllocTest, BusyTicksAllocateNothing) {
    BuildBusyRound(host, app, SIZE_EPIC, 16);
    int dying = 0;
    StartCountingAllocations();
    for (int t = 0; t < 600 && app->m_AppState == APP_ROUND; ++t) {
        host.Tick();
        for (int row = 1; row <= 16; ++row) dying += Player(row)[P_STATE] > PSTATE_ALIVE;
    }
    const long allocations = StopCountingAllocations();
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(dying, 0);  // players died, so the trails and the banner were drawn too
}

}  // namespace
