// CPU-only rounds on the largest arena with 16 players: whole rounds through
// the simulator (speed relative to real time), and single round ticks; the
// argument is the players' CPU Skill (0 Classic, 1 Sharp, 2 Expert).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "game/game.h"
#include "support/game_data_dir.h"
#include "tools/sim/round_sim.h"
#include "tools/sim/sim_host.h"

namespace {

// The game on the simulator's host, loaded, in a directory that sees data/.
struct SimGame {
    GameDataDir data{FUZEBRIX_DATA_DIR};
    SimHost host;
    c_MyApp* app = (new c_MyApp())->m_new();
    SimGame() { host.Start(); }
    ~SimGame() { delete app; }
};

SimOptions EpicSixteen(const benchmark::State& state) {
    SimOptions options;
    options.rounds = 1;
    options.players = 16;
    options.size = SIZE_EPIC;
    options.skills = {int(state.range(0))};
    return options;
}

// One whole round per iteration, each with its own seed.
void BM_CpuRoundEpic16(benchmark::State& state) {
    SimGame game;
    RoundSim sim(*game.app, game.host);
    SimOptions options = EpicSixteen(state);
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
}
BENCHMARK(BM_CpuRoundEpic16)->Unit(benchmark::kMillisecond)->Iterations(40)->Arg(SKILL_CLASSIC)->Arg(SKILL_EXPERT);

double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

double Median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// p_Game alone, tick after tick through whole rounds; the median single tick
// in processor time and in wall time is reported beside the mean.
void BM_CpuRoundTickEpic16(benchmark::State& state) {
    SimGame game;
    c_MyApp* app = game.app;
    RoundSim sim(*app, game.host);
    SimOptions options = EpicSixteen(state);
    std::vector<double> cpuMicros, wallMicros;
    cpuMicros.reserve(size_t(1) << 22);
    wallMicros.reserve(size_t(1) << 22);
    sim.StartRound(options);
    for (auto _ : state) {
        if (app->m_AppState != APP_ROUND) {
            state.PauseTiming();
            ++options.seed;
            game.host.SetClock(double(options.seed));
            sim.StartRound(options);
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMicros();
        app->p_Game();
        const double c1 = ThreadCpuMicros();
        const auto t1 = std::chrono::steady_clock::now();
        if (cpuMicros.size() < cpuMicros.capacity()) {
            cpuMicros.push_back(c1 - c0);
            wallMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    state.counters["median_cpu_us"] = Median(cpuMicros);
    state.counters["median_wall_us"] = Median(wallMicros);
    state.counters["rounds"] = double(options.seed);
}
BENCHMARK(BM_CpuRoundTickEpic16)->Unit(benchmark::kMicrosecond)->MinTime(5.0)->Arg(SKILL_CLASSIC)->Arg(SKILL_EXPERT);

}  // namespace
