// CPU-only rounds allocate nothing per tick of play: this program counts
// every operator new while sixteen CPU players play on the largest arena.
#include "game/game.h"
#include "support/alloc_counter.h"
#include "tests/arena/test_host_driver.h"
#include "tests/game/game_fixture.h"

namespace {

class CpuRoundAllocTest : public GameTest {
protected:
    TestHostDriver driver{host};
    // One round of the loaded game at `skill`, counting every allocation of
    // the ticks of play.
    void PlayCountingAllocations(int skill);
};

TEST_F(CpuRoundAllocTest, SixteenCpuPlayersOnEpicAllocateNothingPerTick) {
    Start();
    FinishLoading();
    for (int skill : {SKILL_CLASSIC, SKILL_SHARP, SKILL_EXPERT}) PlayCountingAllocations(skill);
}

void CpuRoundAllocTest::PlayCountingAllocations(int skill) {
    RoundSim sim(*app, driver);
    SimOptions options;
    options.players = 16;
    options.size = SIZE_EPIC;
    options.items = ITEMS_MODERN;
    options.timer = 1;
    options.skills = {skill};
    sim.StartRound(options);
    // The ticks of play: after READY! (which starts the tune by name) and
    // before the round is decided (the banner's text).
    long playTicks = 0, allocations = 0;
    // Careful players may dodge the falling bombs of sudden death for a
    // long while: the round runs as long as the simulator lets one run.
    while (app->m_AppState == APP_ROUND && playTicks < options.maxTicks) {
        const bool playing = app->m_ReadyTicks == 0;
        StartCountingAllocations();
        app->p_Game();
        const long made = StopCountingAllocations();
        if (playing && app->m_RoundOverTicks == 0) {
            allocations += made;
            ++playTicks;
        }
    }
    EXPECT_EQ(allocations, 0) << "skill " << skill;
    EXPECT_EQ(app->m_AppState, APP_INTERLUDE) << "a whole round was played, skill " << skill;
    EXPECT_GT(playTicks, 600) << skill;
}

}  // namespace
