// One round tick (p_Game) on a busy arena: bombs, blasts, flames, burning
// blocks and particles in play, every player updated and drawn. The state is
// put back every 120 ticks so that every measured tick stays busy.
#include <benchmark/benchmark.h>

#include "bench/loaded_game.h"
#include "game/game.h"
#include "startup/headless_host.h"
#include "support/alloc_counter.h"
#include "support/busy_round.h"
#include "support/game_data_dir.h"
#include "support/round_state.h"

namespace {

constexpr int TICKS_PER_SNAPSHOT = 120;

void BM_RoundTick(benchmark::State& state) {
    GameDataDir data(FUZEBRIX_DATA_DIR);
    HeadlessHost host;
    c_MyApp* app = StartLoadedGame(host);
    BuildBusyRound(host, app, int(state.range(0)), int(state.range(1)));
    static RoundSnapshot snapshot;
    snapshot.Save(*app);
    int ticks = 0;
    long bombs = 0, flames = 0, particles = 0, records = 0;
    for (auto _ : state) {
        if (ticks++ % TICKS_PER_SNAPSHOT == 0) {
            state.PauseTiming();
            snapshot.Restore(*app);
            state.ResumeTiming();
        }
        app->p_Game();
    }
    // What a tick holds, and its allocations, over one snapshot's run.
    snapshot.Restore(*app);
    StartCountingAllocations();
    for (int t = 0; t < TICKS_PER_SNAPSHOT; ++t) {
        app->p_Game();
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            for (int y = 0; y <= app->m_ArenaH; ++y) {
                const float kind = app->p_Cell(x, y)[C_KIND];
                bombs += kind == CELL_BOMB;
                flames += kind == CELL_FLAME || kind == CELL_BURNING || kind == CELL_BLAST;
            }
        }
        for (int i = 0; i <= app->m_ParticleTop; ++i) particles += app->m_Particles[i * PARTICLE_STRIDE + PT_KIND] > 0;
        records += app->m_DrawCount / DRAW_STRIDE;
    }
    const long allocations = StopCountingAllocations();
    state.counters["allocs_per_tick"] = double(allocations) / TICKS_PER_SNAPSHOT;
    state.counters["bombs"] = double(bombs) / TICKS_PER_SNAPSHOT;
    state.counters["flames"] = double(flames) / TICKS_PER_SNAPSHOT;
    state.counters["particles"] = double(particles) / TICKS_PER_SNAPSHOT;
    state.counters["draw_records"] = double(records) / TICKS_PER_SNAPSHOT;
    delete app;
}
BENCHMARK(BM_RoundTick)
    ->ArgNames({"size", "players"})
    ->Args({SIZE_EPIC, 16})
    ->Args({SIZE_SMALL, 4})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
