// The game object's costs: one update tick, one render of a full draw list in
// a real OpenGL context, and each staged loading step at the three picture
// resolutions.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/game.h"
#include "graphics/renderer.h"
#include "tests/support/glfw_host.h"
#include "tests/support/game_data_dir.h"
#include "tests/support/test_host.h"

namespace {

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
    // Runs the staged loading to its end; returns the slowest step in ms
    // (an update that loads plus the render that makes its textures).
    double FinishLoading(int* slowestStep = nullptr) {
        double slowest = 0;
        while (app->m_LoadStep != 0) {
            const int step = app->m_LoadStep;
            auto t0 = std::chrono::steady_clock::now();
            Update();
            Render();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (ms > slowest) {
                slowest = ms;
                if (slowestStep) *slowestStep = step;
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

// All 57 loading steps per iteration; reports the slowest step.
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
    int firstStep = 0;
    const double first = game.FinishLoading(&firstStep);
    double slowest = 0;
    int slowestStep = 0;
    for (auto _ : state) {
        game.app->m_LoadStep = 1;  // a reload, as after a change of window size
        auto t0 = std::chrono::steady_clock::now();
        int step = 0;
        const double ms = game.FinishLoading(&step);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (ms > slowest) {
            slowest = ms;
            slowestStep = step;
        }
    }
    state.counters["factor"] = float(game.app->m_ResFactor);
    state.counters["first_load_slowest_ms"] = first;
    state.counters["first_load_slowest_step"] = float(firstStep);
    state.counters["reload_slowest_ms"] = slowest;
    state.counters["reload_slowest_step"] = float(slowestStep);
}
BENCHMARK(BM_LoadingSteps)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
