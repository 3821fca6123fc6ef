// A headless game: the real c_MyApp on the test host, in a fresh working
// directory that sees the generated data/ (so assets load) but keeps its own
// state file.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "game/game.h"
#include "support/game_data_dir.h"
#include "support/process.h"
#include "tests/support/test_host.h"

class GameTest : public ::testing::Test {
protected:
    GameDataDir workDir{FUZEBRIX_DATA_DIR};
    const std::string dir = workDir.path();
    TestHost host;
    c_MyApp* app = nullptr;

    GameTest() {
        EXPECT_TRUE(workDir.ok());
        app = (new c_MyApp())->m_new();
    }
    ~GameTest() override { delete app; }

    // Opens the window, starts the game and renders once, as the host does.
    void Start(int width = 640, int height = 480) {
        host.Start(width, height);
        host.Render();
    }
    // Runs ticks (with a render after each) until loading has finished.
    void FinishLoading() {
        for (int i = 0; i < 100 && app->m_LoadStep != 0; ++i) Step();
        ASSERT_EQ(app->m_LoadStep, 0);
    }
    // One tick and one render.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            host.Tick();
            host.Render();
        }
    }
    // Presses a key for one tick, then releases it for one tick.
    void Tap(int key) {
        host.PressKey(key);
        Step();
        host.ReleaseKey(key);
        Step();
    }
    // Clicks at a virtual-screen position (scale 1 in a 640 x 480 window).
    void Click(float x, float y) {
        host.MoveMouse(x, y);
        host.PressMouse(0, x, y);
        Step();
        host.ReleaseMouse(0, x, y);
        Step();
    }
    // The number of draw records of an image slot this tick.
    int CountImages(int slot) const {
        int n = 0;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) n += app->m_DrawList[p + DR_KIND] == float(slot);
        return n;
    }
    // Captures what the game logs on standard output during `body`.
    template <class F>
    std::string Log(F body) {
        testing::internal::CaptureStdout();
        body();
        return testing::internal::GetCapturedStdout();
    }
};
