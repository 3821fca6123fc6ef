// The game object's costs: one update tick, one render of a full draw list in
// a real OpenGL context, and each staged loading step at the three picture
// resolutions.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "game/game.h"
#include "graphics/renderer.h"
#include "tests/support/glfw_host.h"
#include "tests/support/game_data_dir.h"
#include "tests/support/test_host.h"

namespace {

// Pages the process has mapped for the first time: on a virtual machine each
// one can cost more than the work done in it.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct LoadTimes {
    double workMs = 0, frameMs = 0;
    int workStep = 0, frameStep = 0;
    long workNewPages = 0;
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
            const int step = app->m_LoadStep;
            const long faults0 = MinorFaults();
            const auto t0 = std::chrono::steady_clock::now();
            Update();
            const auto t1 = std::chrono::steady_clock::now();
            const long newPages = MinorFaults() - faults0;
            Render();
            const auto t2 = std::chrono::steady_clock::now();
            const double workMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
            const double frameMs = std::chrono::duration<double, std::milli>(t2 - t0).count();
            if (workMs > slowest.workMs) {
                slowest.workMs = workMs;
                slowest.workStep = step;
                slowest.workNewPages = newPages;
            }
            if (frameMs > slowest.frameMs) {
                slowest.frameMs = frameMs;
                slowest.frameStep = step;
            }
        }
        return slowest;
    }

    c_MyApp* app = nullptr;

private:
    GlfwHost m_host;
};

void BM_GameUpdateTick(benchmark::State& state) {
    GameDataDir data(FUZEBRIX_DATA_DIR);
    TestHost host;
    c_MyApp* app = (new c_MyApp())->m_new();
    host.Start();
    host.Render();
    while (app->m_LoadStep != 0) {
        host.Tick();
        host.Render();
    }
    for (auto _ : state) host.Tick();  // the title menu, the busiest screen so far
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
        const LoadTimes times = game.FinishLoading();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (times.workMs > reload.workMs) {
            reload.workMs = times.workMs;
            reload.workStep = times.workStep;
            reload.workNewPages = times.workNewPages;
        }
        if (times.frameMs > reload.frameMs) {
            reload.frameMs = times.frameMs;
            reload.frameStep = times.frameStep;
        }
    }
    state.counters["factor"] = float(game.app->m_ResFactor);
    state.counters["first_step_ms"] = first.workMs;
    state.counters["first_step"] = float(first.workStep);
    state.counters["first_step_new_pages"] = float(first.workNewPages);
    state.counters["first_frame_ms"] = first.frameMs;
    state.counters["first_frame_step"] = float(first.frameStep);
    state.counters["reload_step_ms"] = reload.workMs;
    state.counters["reload_step"] = float(reload.workStep);
    state.counters["reload_step_new_pages"] = float(reload.workNewPages);
    state.counters["reload_frame_ms"] = reload.frameMs;
    state.counters["reload_frame_step"] = float(reload.frameStep);
}
BENCHMARK(BM_LoadingSteps)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
