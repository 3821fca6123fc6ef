// A round in a real window (Xvfb): for each theme, the floor colour, and the
// pictures of blocks, a bomb and the players where they stand; the strip of
// sixteen players. With FUZEBRIX_SHOTS set to a folder, each screen is also
// saved there.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/arena/arena.h"
#include "game/match/match.h"
#include "game/presentation/arena_layer.h"
#include "graphics/drawing.h"
#include "graphics/renderer.h"
#include "support/game_data_dir.h"
#include "support/glfw_host.h"
#include "tests/support/test_host.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class RoundWindow : public ::testing::Test {
protected:
    GameDataDir data{FUZEBRIX_DATA_DIR};
    GlfwHost host;
    c_MyApp* app = nullptr;
    int width = 0, height = 0;

    void SetUp() override {
        if (!HaveDisplay() || !host.ok()) GTEST_SKIP() << "no X display";
        app = (new c_MyApp())->m_new();
    }
    void TearDown() override { delete app; }
    void Open(int w, int h) {
        host.Open(w, h);
        host.game()->StartGame();
        host.game()->RenderGame();
        for (int i = 0; i < 200 && app->m_LoadStep != 0; ++i) Frame();
        ASSERT_EQ(app->m_LoadStep, 0);
    }
    void Frame() {
        host.game()->UpdateGame();
        host.game()->RenderGame();
    }
    // A round of `players` (four on "Small", more on "Epic!") with the
    // theme, a bomb at (3, 1), READY! over.
    void PlayRound(int theme, int players = 4) {
        std::memset(app->m_Profiles, 0, sizeof app->m_Profiles);
        for (int s = 1; s <= players; ++s) {
            app->p_Profile(s)[PF_CHARACTER] = (s * 3 - 1) % CHARACTERS + 1;
            app->p_Profile(s)[PF_ACTIVE] = 1;
            app->p_Profile(s)[PF_WINS] = s % 3;
            app->p_Profile(s)[PF_MONEY] = s * 6;
        }
        app->m_Opt[OPT_ARENA_SIZE] = players > 4 ? SIZE_EPIC : SIZE_SMALL;
        app->m_Opt[OPT_THEME] = theme;
        app->m_Opt[OPT_TIMER] = 2;
        app->m_Opt[OPT_SOUND] = SOUND_OFF;
        app->m_ReadyTicks = READY_TICKS;
        app->m_AppState = APP_BUILD_ARENA;
        Frame();
        float* bomb = app->p_Cell(3, 1);
        bomb[C_KIND] = CELL_BOMB;
        bomb[C_TIMER] = BOMB_FUSE;
        bomb[C_RATE] = BOMB_FUSE_RATE;
        bomb[C_RANGE] = 2;
        for (int i = 0; i < READY_TICKS + 5; ++i) Frame();
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2];
        height = viewport[3];
    }
    Rgb Pixel(float vx, float vy) {
        const int x = int(vx * app->m_ScaleX), y = int(vy * app->m_ScaleY);
        unsigned char px[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return Rgb{px[0], px[1], px[2]};
    }
    Rgb CellPixel(int cx, int cy) { return Pixel(app->p_CellX(float(cx)), app->p_CellY(float(cy))); }
    void Save(const std::string& name) {
        const char* dir = std::getenv("FUZEBRIX_SHOTS");
        if (!dir) return;
        std::vector<unsigned char> pixels(size_t(width) * height * 3), flipped(pixels.size());
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        for (int y = 0; y < height; ++y) std::memcpy(&flipped[size_t(y) * width * 3], &pixels[size_t(height - 1 - y) * width * 3], size_t(width) * 3);
        stbi_write_png((std::string(dir) + "/" + name + ".png").c_str(), width, height, 3, flipped.data(), width * 3);
    }
    std::vector<unsigned char> Window() {
        std::vector<unsigned char> pixels(size_t(width) * height * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // The window as the last frame left it against the plain replay of the
    // same draw list: bytes that differ.
    size_t DifferingFromPlainReplay() {
        const std::vector<unsigned char> drawn = Window();
        gxtkGraphics::s_Shortcuts = false;
        host.game()->RenderGame();
        gxtkGraphics::s_Shortcuts = true;
        const std::vector<unsigned char> plain = Window();
        size_t differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != plain[i];
        return differing;
    }
    // The last update's draw list rendered again with and without the
    // renderer's shortcuts: the same pixels.
    // Bytes that differ between the last update's picture rendered plainly
    // and with the shortcuts.
    size_t DifferingWithShortcuts() {
        std::vector<unsigned char> frames[2];
        for (int shortcuts = 0; shortcuts < 2; ++shortcuts) {
            gxtkGraphics::s_Shortcuts = shortcuts == 1;
            host.game()->RenderGame();
            frames[shortcuts] = Window();
        }
        gxtkGraphics::s_Shortcuts = true;
        size_t differing = 0;
        for (size_t i = 0; i < frames[0].size(); ++i) differing += frames[0][i] != frames[1][i];
        return differing;
    }
    void ExpectShortcutsInvisible() {
        gxtkGraphics* renderer = bb_graphics_device;
        const long long kept = app->m_ArenaLayer->m_Renders;
        EXPECT_EQ(DifferingWithShortcuts(), 0u);
        EXPECT_GT(renderer->m_ClearedRects, 0) << "the background became a clear";
        EXPECT_EQ(app->m_ArenaLayer->m_Renders, kept + 1) << "the round's still picture came from the texture";
    }
    GLint viewport[4] = {};
};

const Rgb FLOOR[THEME_COUNT] = {{0, 120, 0}, {30, 30, 80}, {40, 100, 40}, {140, 140, 40}, {60, 30, 0}, {180, 80, 80}};

TEST_F(RoundWindow, EachThemeShowsItsFloorBlocksBombAndPlayers) {
    Open(640, 480);
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        PlayRound(theme);
        Save("round_theme" + std::to_string(theme));
        const Rgb floor = FLOOR[theme];
        // Floor: a cleared arm cell of the far player, off its centre, out of
        // reach of the bomb's sparks.
        EXPECT_EQ(Pixel(app->p_CellX(15) + 8, app->p_CellY(5) + 8), floor) << theme;
        EXPECT_FALSE(CellPixel(0, 0) == floor) << theme;   // a border block
        EXPECT_FALSE(CellPixel(2, 2) == floor) << theme;   // a pillar
        EXPECT_FALSE(CellPixel(3, 1) == floor) << theme;   // the bomb
        EXPECT_FALSE(CellPixel(1, 1) == floor) << theme;   // player 1
        EXPECT_FALSE(CellPixel(15, 7) == floor) << theme;  // player 2
        EXPECT_FALSE(CellPixel(0, 0) == CellPixel(2, 2) && CellPixel(1, 1) == CellPixel(0, 0)) << theme;
    }
}

TEST_F(RoundWindow, ABlastShowsItsFlamesAndDebris) {
    Open(640, 480);
    PlayRound(2);
    app->p_Cell(4, 1)[C_KIND] = CELL_EMPTY;  // beyond the start's cleared arm the fill is random
    app->p_Cell(3, 1)[C_TIMER] = 0.2f;  // the bomb goes off now
    for (int i = 0; i < 5; ++i) Frame();
    Save("round_blast");
    EXPECT_EQ(CodeOf(app->p_Cell(4, 1)[C_KIND]), CELL_FLAME);
    EXPECT_FALSE(Pixel(app->p_CellX(4) + 8, app->p_CellY(1) + 8) == FLOOR[2]);
    EXPECT_FALSE(Pixel(app->p_CellX(2) + 8, app->p_CellY(1) + 8) == FLOOR[2]);
}

// Sixteen faces across the top at 640 x 480 and 1280 x 1024: each face shows
// where the strip puts it, above a clear band of the backdrop.
TEST_F(RoundWindow, SixteenPlayersFitTheStrip) {
    for (const auto& size : {std::pair<int, int>{640, 480}, std::pair<int, int>{1280, 1024}}) {
        Open(size.first, size.second);
        PlayRound(0, MATCH_PLAYERS_MAX);
        Save("strip16_" + std::to_string(size.first));
        const StripLayout strip = PlayerStripLayout(MATCH_PLAYERS_MAX, bb_Fuzebrix_jscrw, true);
        const Rgb backdrop = Pixel(bb_Fuzebrix_jscrw / 2, 1);
        for (int j = 0; j < MATCH_PLAYERS_MAX; ++j) {
            // The figure's head stands on the face's centre.
            EXPECT_FALSE(Pixel(strip.firstX + float(j) * strip.step, STRIP_Y) == backdrop) << size.first << " face " << j;
        }
    }
}

TEST_F(RoundWindow, TheRenderersShortcutsChangeNoPixelOfARound) {
    Open(640, 480);
    PlayRound(3);
    app->p_Cell(4, 1)[C_KIND] = CELL_EMPTY;
    app->p_Cell(3, 1)[C_TIMER] = 0.2f;  // flames and debris over blocks and floor
    for (int i = 0; i < 8; ++i) Frame();
    ExpectShortcutsInvisible();
}

// Sixteen CPU players on "Epic!" with a chain of blasts: frame after frame
// blocks burn, items appear and flames cross kept tiles, and every frame
// drawn with the kept arena texture is the plain replay's, pixel for pixel:
// drawn over the window's last frame, and as for a driver that does not keep
// it.
TEST_F(RoundWindow, TheKeptArenaMatchesThePlainReplayFrameAfterFrame) {
    constexpr int ITEMS_FRAME = 20;
    struct Case {
        int width, height;
        bool framesKept;
    };
    for (const Case& c : {Case{640, 480, true}, Case{1280, 1024, true}, Case{640, 480, false}}) {
        gxtkGraphics::s_FramesMayBeKept = c.framesKept;
        const std::pair<int, int> size{c.width, c.height};
        Open(size.first, size.second);
        PlayRound(1, MATCH_PLAYERS_MAX);
        for (int row = 1; row <= PLAYER_ROWS; ++row) app->p_Player(row)[P_CONTROL] = CONTROL_CPU;
        for (int x = 2; x < app->m_ArenaW - 1; x += 6) {
            float* bomb = app->p_Cell(x, 1);
            bomb[C_KIND] = CELL_BOMB;
            bomb[C_TIMER] = float(1 + x % 20);
            bomb[C_RATE] = BOMB_FUSE_RATE;
            bomb[C_RANGE] = 4;
        }
        const c_ArenaLayer& layer = *app->m_ArenaLayer;
        const long long made = layer.m_TilesMade, left = layer.m_TilesLeft, mended = layer.m_TilesMended;
        for (int frame = 0; frame < 40; ++frame) {
            // Items show up along the bottom row, whatever the blasts of this
            // arena (built from the clock) have opened by then.
            if (frame == ITEMS_FRAME) {
                const int y = app->m_ArenaH - 1;
                for (int x = 1; x < app->m_ArenaW; x += 2) {
                    if (app->p_Cell(x, y)[C_KIND] == CELL_EMPTY) app->p_Cell(x, y)[C_KIND] = float(ItemCell(ITEM_RANGE));
                }
            }
            Frame();
            if (frame % 4 != 3) continue;
            // Drawn over the frame before, as the window kept it.
            EXPECT_EQ(DifferingFromPlainReplay(), 0u) << size.first << " frame " << frame;
            Frame();  // over a plain frame: every tile drawn
            ExpectShortcutsInvisible();
        }
        const std::string which = std::to_string(size.first) + (c.framesKept ? ", frames kept" : ", not kept");
        EXPECT_GT(layer.m_TilesMade, made) << "burnt blocks made their tiles again, " << which;
        if (gxtkGraphics::KeepsFrames()) {
            EXPECT_GT(layer.m_TilesLeft, left) << "tiles the window kept were not drawn again, " << which;
            EXPECT_GT(layer.m_TilesMended, mended) << "tiles players crossed were mended where they were, " << which;
        } else {
            EXPECT_FALSE(layer.m_KeepsWindow) << "drawn as for a driver that does not keep the last frame, " << which;
        }
    }
    gxtkGraphics::s_FramesMayBeKept = true;
}

// While the backdrop eases, the tiles it shows through are drawn but not
// kept; a backdrop that moves back to the colour last kept shows the kept
// tiles again, and one that has reached its colour is kept. Every frame
// matches the plain replay, over the window's last frame and as for a
// driver that does not keep it.
TEST_F(RoundWindow, AnEasingBackdropMatchesThePlainReplay) {
    constexpr float FAR = 100;  // a target this far off: the colour is still easing
    struct Step {
        float shade;
        bool easing;
    };
    // Held, eased, moved back, settled and eased again.
    constexpr Step STEPS[] = {{60, false}, {60, false}, {61, true}, {60, true}, {60, true}, {62, true},
                              {63, false}, {63, false}, {61, true}, {60, false}, {64, true}, {60, true},
                              {61, true},  {61, false}, {62, true}, {63, true}};
    for (bool framesKept : {true, false}) {
        gxtkGraphics::s_FramesMayBeKept = framesKept;
        Open(640, 480);
        PlayRound(1, MATCH_PLAYERS_MAX);
        const c_ArenaLayer& layer = *app->m_ArenaLayer;
        const long long uncopied = layer.m_TilesUncopied, renders = layer.m_Renders;
        int frame = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (const Step& step : STEPS) {
                const float target = step.shade + (step.easing ? FAR : 0);
                app->m_BgCurRed = step.shade;
                app->m_BgCurGreen = step.shade / 2;
                app->m_BgCurBlue = 0;
                app->m_BgTargetRed = target;
                app->m_BgTargetGreen = step.shade / 2;
                app->m_BgTargetBlue = 0;
                Frame();
                // Compared now and then: each comparison draws a plain frame.
                if (++frame % (5 + pass) == 0) {
                    EXPECT_EQ(DifferingFromPlainReplay(), 0u) << framesKept << " " << frame;
                }
            }
        }
        EXPECT_GT(layer.m_Renders, renders) << "the arena came from the texture";
        EXPECT_GT(layer.m_TilesUncopied, uncopied) << "tiles on the easing backdrop were not copied";
    }
    gxtkGraphics::s_FramesMayBeKept = true;
}

// A flame sets the draw state's turn back to -0 for every picture after it in
// the arena pass; those pictures look the same, so the first flame of a
// frame makes no tile after it again.
TEST_F(RoundWindow, AFlameEarlyInThePassMakesNoTileAfterItAgain) {
    constexpr int SETTLE_FRAMES = 900;  // the bomb laid in the round has burnt out
    Open(640, 480);
    PlayRound(1);
    const auto busy = [&] {
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            for (int y = 0; y <= app->m_ArenaH; ++y) {
                const int kind = int(app->p_Cell(x, y)[C_KIND]);
                if (kind == CELL_BOMB || kind == CELL_BLAST || kind == CELL_FLAME || kind == CELL_BURNING) return true;
            }
        }
        return false;
    };
    for (int i = 0; i < SETTLE_FRAMES && busy(); ++i) Frame();
    ASSERT_FALSE(busy());
    // The backdrop holds the colour it was drawn in: a drift of its colour
    // (random, and the ticks a frame runs follow the clock) would make the
    // tiles it shows through again, flame or not.
    const auto holdBackdrop = [&] {
        app->m_BgCurRed = app->m_BgTargetRed = app->m_BgRed;
        app->m_BgCurGreen = app->m_BgTargetGreen = app->m_BgGreen;
        app->m_BgCurBlue = app->m_BgTargetBlue = app->m_BgBlue;
    };
    for (int i = 0; i < 2; ++i) {
        holdBackdrop();
        Frame();
    }
    float* flame = nullptr;
    for (int x = 1; x < app->m_ArenaW && !flame; ++x) {
        for (int y = 1; y < app->m_ArenaH && !flame; ++y) {
            if (app->p_Cell(x, y)[C_KIND] == CELL_EMPTY) flame = app->p_Cell(x, y);
        }
    }
    ASSERT_NE(flame, nullptr);
    flame[C_KIND] = CELL_FLAME;
    flame[C_TIMER] = 40;
    flame[C_ANGLE] = 0;
    const long long made = app->m_ArenaLayer->m_TilesMade;
    holdBackdrop();
    Frame();
    EXPECT_LE(app->m_ArenaLayer->m_TilesMade - made, 4) << "tiles made again after a flame";
    EXPECT_EQ(DifferingFromPlainReplay(), 0u);
}

// The title and the setup screen drawn in fewer batches: the same pixels,
// with fewer batches than records.
TEST_F(RoundWindow, MenusDrawnInFewerBatchesLookTheSame) {
    Open(640, 480);
    const c_BatchOrder& order = app->m_ArenaLayer->m_Order;
    for (int state : {APP_TITLE, APP_ENTER_SETUP}) {
        app->m_AppState = state;
        for (int i = 0; i < 30; ++i) Frame();
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2];
        height = viewport[3];
        const long long batches = order.m_Batches, records = order.m_Records;
        EXPECT_EQ(DifferingWithShortcuts(), 0u) << state;
        EXPECT_GT(order.m_Records - records, 0) << state;
        EXPECT_LT(order.m_Batches - batches, order.m_Records - records) << state;
    }
}

// The title and the setup screen keep their backdrop and watermark once the
// backdrop has eased to its colour: every frame drawn over the last one is
// the plain replay's, pixel for pixel.
TEST_F(RoundWindow, MenusKeepTheirWatermarkAndMatchThePlainReplay) {
    constexpr int EASED_FRAMES = 200;  // the backdrop within a byte of its target
    Open(640, 480);
    for (int state : {APP_TITLE, APP_ENTER_SETUP}) {
        app->m_AppState = state;
        for (int i = 0; i < EASED_FRAMES; ++i) Frame();
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2];
        height = viewport[3];
        const long long renders = app->m_ArenaLayer->m_Renders;
        for (int frame = 0; frame < 12; ++frame) {
            Frame();
            if (frame % 3 == 2) {
                EXPECT_EQ(DifferingFromPlainReplay(), 0u) << state << " frame " << frame;
            }
        }
        EXPECT_GT(app->m_ArenaLayer->m_Renders, renders) << state << ": the watermark came from the texture";
    }
}

TEST_F(RoundWindow, FullScreenKeepsTheArenaInTheMiddle) {
    Open(1280, 1024);
    PlayRound(5);
    Save("round_1280");
    // The far player's cleared arm: the fizzing bomb's sparks, drawn from the
    // clock-seeded generator, can land on the cells next to it.
    EXPECT_EQ(Pixel(app->p_CellX(15) + 8, app->p_CellY(5) + 8), FLOOR[5]);
    EXPECT_FALSE(CellPixel(1, 1) == FLOOR[5]);
    ExpectShortcutsInvisible();
}

}  // namespace
