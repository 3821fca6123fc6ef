// The rules do not depend on the window: the same clock and inputs give the
// same round at every window size and shape, and when the window changes
// size or goes full screen in the middle of the round. Drawing follows the
// window; only the rules fingerprint (no particle positions, no picture) is
// compared.
#include <functional>

#include "game/replay/replay.h"
#include "tests/support/round_fixture.h"

namespace {

struct WindowSize {
    int width, height;
};

class WindowSizeTest : public RoundTest {
protected:
    static constexpr int ROUND_TICKS = 2000;

    // Resizes the window and lets the assets load again for the new size.
    void Resize(int width, int height) {
        host.platform.SetWindowSize(width, height);
        host.Render();
        FinishLoading();
    }
    int RoundTicks() { return int(app->p_Tape().ticks); }

    // Two humans walk and bomb by a fixed script among six CPU rows on a
    // "Large" arena with modern items, then sudden death. Inputs follow the
    // round's own tick, so ticks spent reloading assets after a change of
    // window size (the round stands still) change nothing. `between` runs
    // before every update with the round tick about to be played.
    uint64_t PlayScript(const std::function<void(int)>& between = [](int) {}) {
        BuildScriptedRound(31337);
        for (int updates = 0; updates < 3 * ROUND_TICKS && app->m_AppState == APP_ROUND; ++updates) {
            const int t = RoundTicks();
            if (t >= ROUND_TICKS) break;
            ScriptInput(t);
            between(t);
            Step();
        }
        ReleaseScriptInput();
        EXPECT_EQ(RoundTicks(), ROUND_TICKS);
        return RoundRulesFingerprint(*app);
    }
    int Fallen() {
        int n = 0;
        for (int row = 1; row <= PLAYER_ROWS; ++row) n += Player(row)[P_SLOT] > 0 && Player(row)[P_STATE] != PSTATE_ALIVE;
        return n;
    }
};

TEST_F(WindowSizeTest, EveryWindowSizeAndShapePlaysTheSameRound) {
    const uint64_t reference = PlayScript();
    EXPECT_GE(Fallen(), 2);  // flames did kill: the kill test was decided many times
    const WindowSize sizes[] = {{800, 600}, {1280, 1024}, {1920, 1080}, {1080, 1920}, {640, 480}};
    for (const WindowSize& size : sizes) {
        Resize(size.width, size.height);
        EXPECT_EQ(PlayScript(), reference) << size.width << " x " << size.height;
    }
}

// The simulator turns drawing off; the rules must not notice.
TEST_F(WindowSizeTest, WithNothingDrawnTheSameRoundIsPlayed) {
    const uint64_t reference = PlayScript();
    app->m_DrawOff = true;
    EXPECT_EQ(PlayScript(), reference);
    EXPECT_EQ(app->m_DrawCount, 0);
    app->m_DrawOff = false;
    Step();
    EXPECT_GT(app->m_DrawCount, 0);
}

TEST_F(WindowSizeTest, ResizeAndFullScreenInTheMiddleOfTheRound) {
    const uint64_t reference = PlayScript();
    host.platform.SetDesktopMode(1920, 1080);
    bool f11Held = false;
    int lastChange = -1;
    const uint64_t changed = PlayScript([&](int t) {
        if (f11Held) {
            host.ReleaseKey(KEY_F11);
            f11Held = false;
        }
        if (t == lastChange) return;  // once per round tick, not again while assets reload
        if (t == 400 || t == 1200) {
            host.PressKey(KEY_F11);  // full screen, then back to the window
            f11Held = true;
            lastChange = t;
        }
        if (t == 800) {
            host.platform.SetWindowSize(1080, 1920);
            lastChange = t;
        }
        if (t == 1600) {
            host.platform.SetWindowSize(1280, 1024);
            lastChange = t;
        }
    });
    EXPECT_TRUE(host.platform.lastOpenWidth == 640 && !host.platform.lastOpenFullscreen);  // F11 went both ways
    EXPECT_EQ(changed, reference);
}

}  // namespace
