// The cost of one frame of the largest picture the game records: 2,499
// textured quads of one texture, turned and scaled through the drawing API,
// with the draw calls each frame needs (at most 10 for 2,500 quads). Once in a
// real OpenGL context under Xvfb, once headless (batching and transformation
// only).
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/drawing.h"
#include "startup/headless_host.h"
#include "support/glfw_host.h"

namespace {

constexpr int FRAME_QUADS = 2499;
constexpr int SHEET_SIZE = 64;
constexpr int CELL_SIZE = 16;
constexpr int SHEET_CELLS = 16;
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr int COLOUR_BITS = 8;
constexpr int QUADS_PER_ROW = 50;

// A 64 x 64 sheet of 16 cells, made in memory.
c_Image* MakeSheet(gxtkGraphics* g) {
    gxtkSurface* surface = g->CreateSurface(SHEET_SIZE, SHEET_SIZE);
    std::vector<int> pixels(SHEET_SIZE * SHEET_SIZE, int(0xFF8040C0));
    g->WritePixels2(surface, pixels.data(), int(pixels.size()), 0, 0, SHEET_SIZE, SHEET_SIZE, 0, SHEET_SIZE);
    return (new c_Image())
        ->p_Init2(surface, 0, 0, CELL_SIZE, CELL_SIZE, SHEET_CELLS, IMAGE_MIDHANDLE, 0, 0, SHEET_SIZE, SHEET_SIZE);
}

void DrawFrame(gxtkGraphics* g, c_Image* sheet) {
    g->BeginRender();
    bb_graphics_BeginRender();
    bb_graphics_Cls(0, 0, 0);
    for (int i = 0; i < FRAME_QUADS; ++i) {
        float x = float(i % QUADS_PER_ROW) * 13, y = float(i / QUADS_PER_ROW) * 9;
        bb_graphics_DrawImage2(sheet, x, y, float(i % 360), 1.25f, 0.75f, i % SHEET_CELLS);
    }
    bb_graphics_EndRender();
    g->EndRender();
}

void RunFrames(benchmark::State& state, gxtkGraphics* g) {
    c_Image* sheet = MakeSheet(g);
    DrawFrame(g, sheet);  // warm-up: the texture and the pipeline are made
    g->ResetCounters();
    long long frames = 0;
    for (auto _ : state) {
        DrawFrame(g, sheet);
        ++frames;
    }
    state.counters["draw_calls_per_frame"] = frames ? double(g->m_DrawCalls) / double(frames) : 0;
    state.SetItemsProcessed(frames * FRAME_QUADS);
    delete sheet;
}

void BM_FrameOf2499TexturedQuads_GL(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no X display");
        return;
    }
    GlfwHost host;
    if (!host.ok()) {
        state.SkipWithError("glfwInit failed");
        return;
    }
    host.Open(WINDOW_WIDTH, WINDOW_HEIGHT);
    gxtkGraphics* g = new gxtkGraphics();
    bb_graphics_SetGraphicsDevice(g);
    RunFrames(state, g);
    delete g;
    bb_graphics_InitGlobals();
}
BENCHMARK(BM_FrameOf2499TexturedQuads_GL)->Unit(benchmark::kMillisecond);

void BM_FrameOf2499TexturedQuads_Headless(benchmark::State& state) {
    HeadlessHost host;
    host.SetGlfwWindow(WINDOW_WIDTH, WINDOW_HEIGHT, COLOUR_BITS, COLOUR_BITS, COLOUR_BITS, 0, 0, 0, false);
    gxtkGraphics* g = new gxtkGraphics();
    bb_graphics_SetGraphicsDevice(g);
    RunFrames(state, g);
    delete g;
    bb_graphics_InitGlobals();
}
BENCHMARK(BM_FrameOf2499TexturedQuads_Headless)->Unit(benchmark::kMicrosecond);

}  // namespace
