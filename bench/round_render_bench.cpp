// Frames of a round in a real window (Xvfb): sixteen CPU players on "Epic!"
// with the HUD off (as after F2), at 640 x 480 and 1280 x 1024, each frame one
// update and one render including the buffer swap. Reports the processor time
// of the whole process per frame (llvmpipe's rasterizer threads included) and
// the batches sent, the copies into the kept texture and the still tiles
// left as they were, mended in part or made again per frame, with the
// round's kept still picture ("kept") and the replay in fewer batches
// ("batched") each on or off, and how many window pixels each kind of
// record covers per frame. Every setting plays the
// same ticks: the round is put back to one snapshot every so often.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "game/arena/arena.h"
#include "game/match/match.h"
#include "game/presentation/arena_layer.h"
#include "game/presentation/presentation.h"
#include "graphics/drawing.h"
#include "graphics/image.h"
#include "graphics/renderer.h"
#include "startup/startup.h"
#include "support/game_data_dir.h"
#include "support/glfw_host.h"
#include "support/round_state.h"

namespace {

constexpr int WARM_UP_TICKS = 240;      // READY! over, the first blocks burning
constexpr int TICKS_PER_STRETCH = 480;  // then back to the snapshot
constexpr int UNTIMED_FRAMES = 60;      // the renderer prepares its shaders for the setting
constexpr float PI = 3.14159265f;
constexpr float EASING_SHADE = 60.0f;   // a backdrop byte the easing benchmark moves about
constexpr float EASING_AHEAD = 100.0f;  // and how far off the colour it eases to is

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What a record draws, for the pixel counts.
enum Layer { L_WATERMARK, L_RECTS, L_BLOCKS, L_ITEMS, L_FLAMES, L_PLAYERS, L_PARTICLES, L_TEXT, L_OTHER, LAYERS };
const char* const LAYER_NAMES[LAYERS] = {"px_watermark", "px_rects", "px_blocks",    "px_items_bombs", "px_flames",
                                         "px_players",   "px_particles", "px_text", "px_other"};

Layer LayerOf(float kind) {
    const int slot = int(kind);
    if (kind == DRAW_RECT || kind == DRAW_OVAL) return L_RECTS;
    if (slot == IMG_MENU) return L_WATERMARK;
    if (slot == IMG_WORLD) return L_BLOCKS;
    if (slot == IMG_ITEMS) return L_ITEMS;
    if (slot == IMG_EXPLODE) return L_FLAMES;
    if (slot >= IMG_CHR_FIRST && slot <= IMG_CHR_LAST) return L_PLAYERS;
    if (slot == IMG_PARTS) return L_PARTICLES;
    if (slot == IMG_FONT) return L_TEXT;
    return L_OTHER;
}

// Window pixels a record covers (before anything hides it).
double RecordPixels(const c_MyApp& app, const float* r) {
    const double scale2 = double(app.m_ScaleX) * double(app.m_ScaleY);
    if (r[DR_KIND] == DRAW_RECT) return std::fabs(double(r[DR_SX]) * double(r[DR_SY])) * scale2;
    if (r[DR_KIND] == DRAW_OVAL) return PI * std::fabs(double(r[DR_SX]) * double(r[DR_SY])) * scale2;
    const int slot = int(r[DR_KIND]);
    const c_Image* image = slot >= 0 && slot < IMAGE_SLOTS ? app.m_Images[slot] : nullptr;
    if (!image) return 0;
    const double s = double(app.m_ImageScale) * double(app.m_ImageScale);
    return double(image->m_Width) * image->m_Height * std::fabs(double(r[DR_SX]) * double(r[DR_SY])) * scale2 * s;
}

class RoundInWindow {
public:
    RoundInWindow(int width, int height) {
        if (!m_host.ok()) return;
        bbPrepareMemory();  // the game's heap settings
        app = (new c_MyApp())->m_new();
        m_host.Open(width, height);
        m_host.game()->StartGame();
        m_host.game()->RenderGame();
        while (app->m_LoadStep != 0) Frame();
        std::memset(app->m_Profiles, 0, sizeof app->m_Profiles);
        for (int s = 1; s <= MATCH_PLAYERS_MAX; ++s) {
            app->p_Profile(s)[PF_CHARACTER] = (s * 3 - 1) % CHARACTERS + 1;
            app->p_Profile(s)[PF_ACTIVE] = 1;
        }
        SetRoundOptions(*app, SIZE_EPIC);
        app->m_Opt[OPT_SOUND] = SOUND_OFF;
        app->m_Opt[OPT_THEME] = 1;
        app->m_HideHud = 1;
        app->m_ReadyTicks = READY_TICKS;
        app->m_AppState = APP_BUILD_ARENA;
        Frame();
        for (int row = 1; row <= PLAYER_ROWS; ++row) app->p_Player(row)[P_CONTROL] = CONTROL_CPU;
        for (int i = 0; i < WARM_UP_TICKS; ++i) Frame();
        m_Start.Save(*app);
    }
    ~RoundInWindow() { delete app; }
    bool ok() const { return app != nullptr; }
    void Frame() {
        m_host.game()->UpdateGame();
        m_host.game()->RenderGame();
    }
    void Restart() { m_Start.Restore(*app); }

    c_MyApp* app = nullptr;

private:
    GameDataDir m_Data{FUZEBRIX_DATA_DIR};  // first: the game loads from it
    GlfwHost m_host;
    RoundSnapshot m_Start;
};

// Whether the round is open; if not, the benchmark is skipped with the reason.
bool Opened(benchmark::State& state, const RoundInWindow& round) {
    if (round.ok()) return true;
    state.SkipWithError(HaveDisplay() ? "no OpenGL window" : "no X display");
    return false;
}

void BM_RoundFrameInWindow(benchmark::State& state) {
    RoundInWindow round(int(state.range(0)), int(state.range(1)));
    if (!Opened(state, round)) return;
    c_ArenaLayer::s_Enabled = state.range(2) != 0;
    c_BatchOrder::s_Enabled = state.range(3) != 0;
    c_MyApp& app = *round.app;
    round.Restart();
    for (int i = 0; i < UNTIMED_FRAMES; ++i) round.Frame();
    gxtkGraphics* renderer = bb_graphics_device;
    const long long flushes = renderer->m_Flushes, copies = renderer->m_Copies;
    const long long tilesMade = app.m_ArenaLayer->m_TilesMade;
    const long long tilesLeft = app.m_ArenaLayer->m_TilesLeft, tilesMended = app.m_ArenaLayer->m_TilesMended;
    double pixels[LAYERS] = {};
    long frames = 0;
    for (auto _ : state) {
        if (frames % TICKS_PER_STRETCH == 0) round.Restart();
        const double t0 = ProcessCpuSeconds();
        round.Frame();
        state.SetIterationTime(ProcessCpuSeconds() - t0);
        for (int p = 0; p + DRAW_STRIDE - 1 < app.m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app.m_DrawList + p;
            pixels[LayerOf(r[DR_KIND])] += RecordPixels(app, r);
        }
        ++frames;
    }
    c_ArenaLayer::s_Enabled = true;
    c_BatchOrder::s_Enabled = true;
    for (int l = 0; l < LAYERS; ++l) state.counters[LAYER_NAMES[l]] = pixels[l] / double(frames);
    state.counters["batches"] = double(renderer->m_Flushes - flushes) / double(frames);
    state.counters["copies"] = double(renderer->m_Copies - copies) / double(frames);
    state.counters["tiles_left"] = double(app.m_ArenaLayer->m_TilesLeft - tilesLeft) / double(frames);
    state.counters["tiles_mended"] = double(app.m_ArenaLayer->m_TilesMended - tilesMended) / double(frames);
    state.counters["tiles_made"] = double(app.m_ArenaLayer->m_TilesMade - tilesMade) / double(frames);
}
BENCHMARK(BM_RoundFrameInWindow)
    ->ArgNames({"w", "h", "kept", "batched"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const auto& size : {std::pair<int, int>{640, 480}, std::pair<int, int>{1280, 1024}}) {
            for (int kept = 0; kept < 2; ++kept) {
                for (int batched = 0; batched < 2; ++batched) b->Args({size.first, size.second, kept, batched});
            }
        }
    })
    ->Iterations(TICKS_PER_STRETCH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same round while the backdrop's colour moves by a byte every frame, as
// in the first second of a round (easing from the interlude's colour) and
// after each drift: every tile the backdrop shows through changes.
void BM_RoundFrameEasingBackdrop(benchmark::State& state) {
    RoundInWindow round(int(state.range(0)), int(state.range(1)));
    if (!Opened(state, round)) return;
    c_MyApp& app = *round.app;
    round.Restart();
    for (int i = 0; i < UNTIMED_FRAMES; ++i) round.Frame();
    const long long tilesMade = app.m_ArenaLayer->m_TilesMade;
    const long long uncopied = app.m_ArenaLayer->m_TilesUncopied, copies = bb_graphics_device->m_Copies;
    long frames = 0;
    for (auto _ : state) {
        if (frames % TICKS_PER_STRETCH == 0) round.Restart();
        // Alternates between two colours a byte apart in every channel, on
        // the way to a colour far off.
        const float shade = EASING_SHADE + float(frames % 2);
        app.m_BgCurRed = app.m_BgCurGreen = app.m_BgCurBlue = shade;
        app.m_BgTargetRed = app.m_BgTargetGreen = app.m_BgTargetBlue = shade + EASING_AHEAD;
        const double t0 = ProcessCpuSeconds();
        round.Frame();
        state.SetIterationTime(ProcessCpuSeconds() - t0);
        ++frames;
    }
    state.counters["tiles_made"] = double(app.m_ArenaLayer->m_TilesMade - tilesMade) / double(frames);
    state.counters["tiles_uncopied"] = double(app.m_ArenaLayer->m_TilesUncopied - uncopied) / double(frames);
    state.counters["copies"] = double(bb_graphics_device->m_Copies - copies) / double(frames);
}
BENCHMARK(BM_RoundFrameEasingBackdrop)
    ->ArgNames({"w", "h"})
    ->Args({640, 480})
    ->Args({1280, 1024})
    ->Iterations(TICKS_PER_STRETCH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
