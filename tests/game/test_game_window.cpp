// The real game in a real window on the X server, driven by real X input
// events (xdotool) and checked on its pixels and its state file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/test_host.h"
#include "tests/support/x11_window.h"

namespace {

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

int Xdo(const std::string& args) { return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()); }

struct Pixel {
    int r, g, b;
};

class Screen {
public:
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    Pixel At(int x, int y) const {
        uint32_t p = px[size_t(y) * w + x];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    // Distinct colours in a rectangle: pictures give many, flat fills few.
    int Colours(int x0, int y0, int x1, int y1) const {
        std::vector<uint32_t> seen;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                uint32_t p = px[size_t(y) * w + x];
                bool found = false;
                for (uint32_t s : seen) found = found || s == p;
                if (!found) seen.push_back(p);
                if (seen.size() > 64) return int(seen.size());
            }
        }
        return int(seen.size());
    }
};

class GameWindow : public ::testing::Test {
protected:
    std::string dir;
    std::unique_ptr<ChildProcess> game;
    X11WindowInfo window;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        dir = MakeTempDir();
        ASSERT_EQ(symlink(FUZEBRIX_DATA_DIR, (dir + "/data").c_str()), 0);
    }
    void Launch() {
        game.reset(new ChildProcess(FUZEBRIX_EXE, dir, {"ALSOFT_DRIVERS=null"}));
        ASSERT_TRUE(X11FindWindow("Fuzebrix", 20.0, &window, game->pid())) << game->Stdout();
    }
    Screen Capture() {
        Screen s;
        X11QueryWindow(window.id, &window);
        EXPECT_TRUE(X11Capture(window.id, &s.w, &s.h, &s.px));
        return s;
    }
    // A key held long enough for the game's next update to see it.
    void Key(const std::string& name) {
        Xdo("keydown " + name);
        Sleep(0.12);
        Xdo("keyup " + name);
        Sleep(0.12);
    }
    void ClickAt(int x, int y) {
        Xdo("mousemove --window " + std::to_string(window.id) + " " + std::to_string(x) + " " + std::to_string(y));
        Sleep(0.1);
        Xdo("mousedown 1");
        Sleep(0.12);
        Xdo("mouseup 1");
        Sleep(0.12);
    }
    void QuitWithEscape() {
        Key("Escape");
        ASSERT_TRUE(game->Wait(10));
        EXPECT_EQ(game->exitCode(), 0);
    }
};

TEST_F(GameWindow, LoadingScreenThenTitle) {
    Launch();
    Sleep(0.15);
    Screen loading = Capture();
    ASSERT_EQ(loading.w, 640);
    // Dark blue background in the corner; the yellow disc above the band.
    Pixel corner = loading.At(4, 4);
    EXPECT_EQ(corner.r, 40);
    EXPECT_EQ(corner.g, 40);
    EXPECT_EQ(corner.b, 80);
    Pixel disc = loading.At(222, 338);  // inside the disc, below the band, beside the logo
    EXPECT_NEAR(disc.r, 212, 3);
    EXPECT_NEAR(disc.b, 16, 3);
    // The rings on the circle of radius 120: the light one shows through the
    // disc as brighter dots, the dark one lies on top.
    int light = 0, dark = 0;
    for (int a = 0; a < 360; ++a) {
        const double t = a * 3.14159265 / 180;
        Pixel p = loading.At(int(320 + std::sin(t) * 120), int(240 - std::cos(t) * 120));
        light += p.r > 240 && p.g > 240;
        dark += p.r < 70 && p.g < 70 && p.b < 70;
    }
    EXPECT_GT(light, 5);
    EXPECT_GT(dark, 5);

    Sleep(3.5);
    Screen title = Capture();
    Pixel bg = title.At(20, 470);
    EXPECT_LT(bg.r, 40);
    EXPECT_GT(bg.b, bg.r + 30);  // the title's blue, eased in
    EXPECT_GT(title.Colours(156, 80, 356, 150), 10);  // the logo
    // The panel darkens the right side: compare at the same height.
    Pixel left = title.At(20, 300), right = title.At(630, 300);
    EXPECT_LT(right.b, left.b);
    // The faint watermark makes the background uneven.
    EXPECT_GT(title.Colours(10, 180, 300, 330), 2);
    QuitWithEscape();
}

TEST_F(GameWindow, FullScreenAndBackStillDrawsThePictures) {
    Launch();
    Sleep(2.0);
    Key("F11");
    Sleep(2.5);
    ASSERT_TRUE(X11FindWindow("", 10.0, &window, game->pid()));  // a new window
    Screen full = Capture();
    EXPECT_GT(full.w, 640);
    EXPECT_GT(full.Colours(0, 0, full.w, full.h / 3), 10);
    Key("F11");
    Sleep(2.5);
    ASSERT_TRUE(X11FindWindow("Fuzebrix", 10.0, &window, game->pid()));
    Screen back = Capture();
    EXPECT_EQ(back.w, 640);
    EXPECT_EQ(back.h, 480);
    EXPECT_GT(back.Colours(156, 80, 356, 150), 10);
    QuitWithEscape();
}

TEST_F(GameWindow, OptionsAreKeptAcrossARestart) {
    Launch();
    Sleep(2.0);
    Key("Right");  // the options gear
    Sleep(0.6);
    Key("Return");
    Sleep(0.8);  // the box slides in
    Screen box = Capture();
    Pixel panel = box.At(300, 400);
    EXPECT_GT(panel.r, panel.b + 40);  // the orange-brown panel
    Key("Down");
    Key("Return");  // Sound : SFX + Music -> Sound : SFX
    Key("Escape");  // closes the box and saves
    Sleep(0.6);
    std::string state = ReadFile(dir + "/.grelmstate");
    ASSERT_FALSE(state.empty());
    std::vector<std::string> fields;
    for (size_t start = 0, bar; (bar = state.find('|', start)) != std::string::npos; start = bar + 1) {
        fields.push_back(state.substr(start, bar - start));
    }
    ASSERT_EQ(fields.size(), 56u);
    EXPECT_EQ(fields[5], "2");  // the sound option
    QuitWithEscape();

    Launch();
    Sleep(1.5);
    QuitWithEscape();
    EXPECT_NE(game->Stdout().find("Settings Loaded"), std::string::npos);
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), state);
}

TEST_F(GameWindow, CreditsOpenWithTheMouse) {
    Launch();
    Sleep(2.0);
    ClickAt(570, 32);  // the maker logo at the top of the panel
    Sleep(1.0);
    Screen credits = Capture();
    // The test card: grey cells between white grid lines.
    int grey = 0, white = 0;
    for (int y = 0; y < credits.h; ++y) {
        for (int x = 0; x < credits.w; ++x) {
            Pixel p = credits.At(x, y);
            grey += std::abs(p.r - 128) < 3 && std::abs(p.g - 128) < 3 && std::abs(p.b - 128) < 3;
            white += p.r > 245 && p.g > 245 && p.b > 245;
        }
    }
    EXPECT_GT(grey, 20000);
    EXPECT_GT(white, 1000);
    ClickAt(320, 240);
    Sleep(0.8);
    QuitWithEscape();
}

}  // namespace
