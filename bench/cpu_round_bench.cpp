// CPU-only rounds on the largest arena with 16 players: whole rounds through
// the simulator (speed relative to real time), and single round ticks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/game.h"
#include "tests/support/game_data_dir.h"
#include "tools/sim/round_sim.h"
#include "tools/sim/sim_host.h"

namespace {

SimOptions EpicSixteen() {
    SimOptions options;
    options.rounds = 1;
    options.players = 16;
    options.size = SIZE_EPIC;
    return options;
}

// One whole round per iteration, each with its own seed.
void BM_CpuRoundEpic16(benchmark::State& state) {
    GameDataDir data(FUZEBRIX_DATA_DIR);
    SimHost host;
    c_MyApp* app = (new c_MyApp())->m_new();
    host.Start();
    RoundSim sim(*app, host);
    SimOptions options = EpicSixteen();
    long ticks = 0;
    double seconds = 0;
    for (auto _ : state) {
        const SimTable table = sim.Run(options);
        ticks += table.ticks;
        seconds += table.cpuSeconds;
        ++options.seed;
    }
    state.counters["ticks_per_round"] = double(ticks) / double(state.iterations());
    state.counters["cpu_us_per_tick"] = 1e6 * seconds / double(ticks);
    state.counters["x_real_time_cpu"] = double(ticks) / seconds / TICKS_PER_SECOND;
    delete app;
}
BENCHMARK(BM_CpuRoundEpic16)->Unit(benchmark::kMillisecond)->Iterations(40);

// p_Game alone, tick after tick through whole rounds; the median and the
// 90th percentile of single ticks are reported beside the mean.
void BM_CpuRoundTickEpic16(benchmark::State& state) {
    GameDataDir data(FUZEBRIX_DATA_DIR);
    SimHost host;
    c_MyApp* app = (new c_MyApp())->m_new();
    host.Start();
    RoundSim sim(*app, host);
    SimOptions options = EpicSixteen();
    std::vector<double> micros;
    micros.reserve(size_t(1) << 22);
    sim.StartRound(options);
    for (auto _ : state) {
        if (app->m_AppState != APP_ROUND) {
            state.PauseTiming();
            ++options.seed;
            host.SetClock(double(options.seed));
            sim.StartRound(options);
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        app->p_Game();
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    }
    state.counters["rounds"] = double(options.seed);
    delete app;
}
BENCHMARK(BM_CpuRoundTickEpic16)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
