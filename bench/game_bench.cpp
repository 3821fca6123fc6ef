// The game object's costs: one update tick, one render of a full draw list in
// a real OpenGL context, each staged loading step at the three picture
// resolutions, and the resident memory once loading is done.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/loaded_game.h"
#include "game/game.h"
#include "game/presentation/asset_prefetch.h"
#include "game/presentation/presentation.h"
#include "graphics/renderer.h"
#include "startup/headless_host.h"
#include "support/game_data_dir.h"
#include "support/glfw_host.h"
#include "support/process.h"

namespace {

// Pages the calling (main) thread has touched for the first time: on a
// virtual machine each one can cost more than the work done in it. The
// loader's worker touches its own pages meanwhile; they are not counted.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Processor time of the calling (main) thread: on a machine shared with
// other work the wall time of a step also holds the time others ran.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The slowest step of a loading run by each measure.
struct LoadTimes {
    double workMs = 0, frameMs = 0, workCpuMs = 0, frameCpuMs = 0;
    int workStep = 0, frameStep = 0;
    long workNewPages = 0;

    void Keep(const LoadTimes& other) {
        if (other.workMs > workMs) {
            workMs = other.workMs;
            workStep = other.workStep;
            workNewPages = other.workNewPages;
        }
        if (other.frameMs > frameMs) {
            frameMs = other.frameMs;
            frameStep = other.frameStep;
        }
        if (other.workCpuMs > workCpuMs) workCpuMs = other.workCpuMs;
        if (other.frameCpuMs > frameCpuMs) frameCpuMs = other.frameCpuMs;
    }
    void Report(benchmark::State& state, const char* prefix) const {
        const std::string p = prefix;
        state.counters[p + "step_ms"] = workMs;
        state.counters[p + "step"] = float(workStep);
        state.counters[p + "step_new_pages"] = float(workNewPages);
        state.counters[p + "frame_ms"] = frameMs;
        state.counters[p + "frame_step"] = float(frameStep);
        state.counters[p + "step_cpu_ms"] = workCpuMs;
        state.counters[p + "frame_cpu_ms"] = frameCpuMs;
    }
};

// The real game on the GLFW platform in a window of the given size.
class RealGame {
public:
    explicit RealGame(int width, int height) {
        if (!m_host.ok()) return;
        bbPrepareMemory();
        app = (new c_MyApp())->m_new();
        m_host.Open(width, height);
        m_host.game()->StartGame();
        m_host.game()->RenderGame();
    }
    ~RealGame() { delete app; }
    bool ok() const { return m_host.ok(); }
    void Update() { m_host.game()->UpdateGame(); }
    void Render() { m_host.game()->RenderGame(); }
    // Runs the staged loading to its end and keeps its slowest step: the
    // loading work alone (the update), and the whole frame (the update plus
    // the render that draws the loading screen and makes the textures).
    LoadTimes FinishLoading() {
        LoadTimes slowest;
        while (app->m_LoadStep != 0) {
            LoadTimes one;
            one.workStep = one.frameStep = app->m_LoadStep;
            const long faults0 = MinorFaults();
            const double cpu0 = ThreadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            Update();
            one.workMs = MsSince(t0);
            one.workCpuMs = ThreadCpuMs() - cpu0;
            one.workNewPages = MinorFaults() - faults0;
            Render();
            one.frameMs = MsSince(t0);
            one.frameCpuMs = ThreadCpuMs() - cpu0;
            if (std::getenv("FUZEBRIX_STEP_LOG")) {
                std::fprintf(stderr, "step %2d work %6.2f ms (cpu %6.2f), frame %6.2f ms (cpu %6.2f), %5ld new pages\n",
                             one.workStep, one.workMs, one.workCpuMs, one.frameMs, one.frameCpuMs, one.workNewPages);
            }
            slowest.Keep(one);
        }
        return slowest;
    }
    // The median frame of the loading screen alone, with no loading work:
    // what every loading frame costs at least at this window size.
    double ScreenFrameMs() {
        constexpr int FRAMES = 15;
        std::vector<double> ms;
        for (int i = 0; i < FRAMES; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            app->p_WaitStart(1);
            Render();
            ms.push_back(MsSince(t0));
        }
        std::sort(ms.begin(), ms.end());
        return ms[FRAMES / 2];
    }

    c_MyApp* app = nullptr;

private:
    GlfwHost m_host;
};

void BM_GameUpdateTick(benchmark::State& state) {
    GameDataDir data(FUZEBRIX_DATA_DIR);
    HeadlessHost host;
    c_MyApp* app = StartLoadedGame(host);
    // The title menu; its idle count is held back so that the demo, a round
    // of CPU players, never starts in the middle of the measurement.
    for (auto _ : state) {
        app->m_TitleIdleTicks = 0;
        host.Tick();
    }
    delete app;
}
BENCHMARK(BM_GameUpdateTick);

void BM_GameRenderFullDrawList(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no X display");
        return;
    }
    GameDataDir data(FUZEBRIX_DATA_DIR);
    RealGame game(640, 480);
    if (!game.ok()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    game.FinishLoading();
    c_MyApp* app = game.app;
    app->p_CLS2D(0, 0, 0, 1);
    for (int i = 0; i < MAX_DRAW_RECORDS; ++i) {
        app->p_SetRot(float(i % 360));
        app->p_DrawImg(IMG_ITEMS, float(i % 640), float(i / 640 * 100), float(24 + i % 9));
    }
    gxtkGraphics* renderer = bb_app__delegate->m_Graphics;
    for (auto _ : state) {
        renderer->ResetCounters();
        game.Render();
    }
    state.counters["records"] = float(app->m_DrawCount / DRAW_STRIDE);
    state.counters["draw_calls"] = float(renderer->m_DrawCalls);
}
BENCHMARK(BM_GameRenderFullDrawList)->Unit(benchmark::kMillisecond);

// All 57 loading steps per iteration, after a first load into fresh memory;
// reports the slowest step of the first load and of the reloads.
void BM_LoadingSteps(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no X display");
        return;
    }
    const int factor = int(state.range(0));
    const int width = factor == 1 ? 600 : factor == 2 ? 800 : 1600;
    const int height = factor == 1 ? 400 : factor == 2 ? 600 : 1200;
    GameDataDir data(FUZEBRIX_DATA_DIR);
    RealGame game(width, height);
    if (!game.ok()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    const LoadTimes first = game.FinishLoading();
    LoadTimes reload;
    for (auto _ : state) {
        game.app->m_LoadStep = 1;  // a reload, as after a change of window size
        const auto t0 = std::chrono::steady_clock::now();
        reload.Keep(game.FinishLoading());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["factor"] = float(game.app->m_ResFactor);
    first.Report(state, "first_");
    reload.Report(state, "reload_");
    state.counters["screen_frame_ms"] = game.ScreenFrameMs();
    state.counters["taken_ahead"] = float(game.app->m_Prefetch->m_TakenAhead);
    state.counters["decoded_on_main"] = float(game.app->m_Prefetch->m_DecodedHere);
}
BENCHMARK(BM_LoadingSteps)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The resident memory of the game in a window of this size once it has
// loaded its assets and shown the title for a moment, measured in a process
// of its own (bench/resident/resident_probe.cpp).
void BM_ResidentAfterLoading(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no X display");
        return;
    }
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    long residentKb = -1, peakKb = -1;
    for (auto _ : state) {
        ChildProcess probe(FUZEBRIX_RESIDENT_PROBE, ".", {"FUZEBRIX_PROBE_SIZE=" + size, "ALSOFT_DRIVERS=null"});
        if (!probe.Wait(120) || probe.exitCode() != 0) {
            state.SkipWithError(("probe failed: " + probe.Stdout() + probe.Stderr()).c_str());
            return;
        }
        const std::string out = probe.Stdout();
        std::sscanf(out.c_str(), "resident_kb %ld\npeak_kb %ld", &residentKb, &peakKb);
    }
    state.counters["resident_mb"] = double(residentKb) / 1024;
    state.counters["peak_mb"] = double(peakKb) / 1024;
}
BENCHMARK(BM_ResidentAfterLoading)->Args({640, 480})->Args({1920, 1080})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
