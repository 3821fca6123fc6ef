// The real game in a real window on the X server, driven by real X input
// events (xdotool) and checked on its pixels and its state file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/glfw_host.h"
#include "support/process.h"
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

// Any frame drawn: the window starts black.
bool IsDrawn(const Screen& s) {
    const Pixel corner = s.At(4, 4);
    return corner.r || corner.g || corner.b;
}
// The options box's orange-brown panel slides down from the top in and out:
// it reaches the bottom first and leaves the top first.
bool IsOrange(Pixel p) { return p.r > p.b + 40; }
bool IsOptionsBoxIn(const Screen& s) { return IsOrange(s.At(300, 10)); }
bool IsOptionsBox(const Screen& s) { return IsOrange(s.At(300, 476)); }
// The title, faded in and settled: its blue at the bottom, the panel at its
// place, darkening the right side from x = 500 on, and no box over it.
bool IsTitle(const Screen& s) {
    const Pixel bg = s.At(20, 470), beside = s.At(496, 300), panel = s.At(504, 300);
    return bg.r < 40 && bg.b > 60 && panel.b + 15 < beside.b && !IsOptionsBox(s);
}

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
        Focus();
    }
    // Keys go to the focused window; with no window manager nothing gives
    // the game's window the focus but the pointer over it or a request.
    void Focus() {
        Xdo("mousemove --window " + std::to_string(window.id) + " 320 470");
        Xdo("windowfocus --sync " + std::to_string(window.id));
    }
    // Captures until the window shows what `is` looks for, and gives that
    // capture, or the last one after `seconds`. A window is mapped before its
    // first frame and the title eases in: on a loaded machine or under the
    // sanitizers each takes longer than on a quiet one. After a display
    // change, which replaces the window, `findAgain` looks the game's window
    // up again for each capture.
    Screen WaitFor(const std::function<bool(const Screen&)>& is, double seconds, bool* seen, bool findAgain = false) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            Screen s;
            if (!findAgain || X11FindWindow("", 1.0, &window, game->pid())) X11Capture(window.id, &s.w, &s.h, &s.px);
            *seen = s.w > 0 && size_t(s.w) * size_t(s.h) == s.px.size() && is(s);
            if (*seen || std::chrono::steady_clock::now() > end) return s;
            Sleep(0.05);
        }
    }
    // Waits for the title menu, ready for keys and the mouse.
    Screen WaitForTitle() {
        bool seen = false;
        Screen title = WaitFor(IsTitle, 30.0, &seen);
        EXPECT_TRUE(seen) << "the title after loading";
        return title;
    }
    // A key held long enough for the game's next update to see it.
    void Key(const std::string& name) { Hold(name, 0.12); }
    void Hold(const std::string& name, double seconds) {
        Xdo("keydown " + name);
        Sleep(seconds);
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
    void TearDown() override {
        if (game && !game->Wait(0)) {
            game->Signal(SIGKILL);
            game->Wait(5);
        }
    }
    // Escape on the title ends the game. A box still sliding out takes the
    // keys for a few ticks more, so a press it swallowed is given again.
    void QuitWithEscape() {
        bool ended = false;
        for (int attempt = 0; attempt < 10 && !ended; ++attempt) {
            Key("Escape");
            ended = game->Wait(1);
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(game->exitCode(), 0);
    }
};

TEST_F(GameWindow, LoadingScreenThenTitle) {
    Launch();
    bool drawn = false;
    Screen loading = WaitFor(IsDrawn, 10.0, &drawn);
    ASSERT_TRUE(drawn) << "a first frame";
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

    Screen title = WaitForTitle();
    EXPECT_GT(title.Colours(156, 80, 356, 150), 10);  // the logo
    // The faint watermark makes the background uneven.
    EXPECT_GT(title.Colours(10, 180, 300, 330), 2);
    QuitWithEscape();
}

TEST_F(GameWindow, FullScreenAndBackStillDrawsThePictures) {
    Launch();
    WaitForTitle();
    // Held past the start of the key's auto-repeat, which the new window
    // hears: one switch all the same.
    Hold("F11", 1.5);
    bool seen = false;
    const Screen full = WaitFor(
        [](const Screen& s) { return s.w > 640 && s.Colours(0, 0, s.w, s.h / 3) > 10; }, 60.0, &seen, true);
    EXPECT_TRUE(seen) << "pictures in a " << full.w << " x " << full.h << " window";
    Sleep(1.0);  // and it stays so
    ASSERT_TRUE(X11FindWindow("", 5.0, &window, game->pid()));
    EXPECT_GT(window.width, 640);
    Focus();  // the new window
    Key("F11");
    const Screen back = WaitFor(
        [](const Screen& s) { return s.w == 640 && s.h == 480 && s.Colours(156, 80, 356, 150) > 10; }, 60.0, &seen,
        true);
    EXPECT_TRUE(seen) << "the logo in a " << back.w << " x " << back.h << " window";
    EXPECT_EQ(back.h, 480);
    Focus();
    QuitWithEscape();
}

TEST_F(GameWindow, OptionsAreKeptAcrossARestart) {
    Launch();
    WaitForTitle();
    Key("Right");  // the options gear
    Sleep(0.6);
    Key("Return");
    bool boxShown = false;
    WaitFor(IsOptionsBoxIn, 10.0, &boxShown);
    EXPECT_TRUE(boxShown) << "the options box";
    Key("Down");
    Key("Return");  // Sound : SFX + Music -> Sound : SFX
    Key("Escape");  // closes the box and saves
    WaitForTitle();  // the box slid out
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
    WaitForTitle();
    QuitWithEscape();
    EXPECT_NE(game->Stdout().find("Settings Loaded"), std::string::npos);
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), state);
}

TEST_F(GameWindow, CreditsOpenWithTheMouse) {
    Launch();
    WaitForTitle();
    ClickAt(570, 32);  // the maker logo at the top of the panel
    // The test card: grey cells between white grid lines.
    bool seen = false;
    WaitFor(
        [](const Screen& s) {
            int grey = 0, white = 0;
            for (int y = 0; y < s.h; ++y) {
                for (int x = 0; x < s.w; ++x) {
                    const Pixel p = s.At(x, y);
                    grey += std::abs(p.r - 128) < 3 && std::abs(p.g - 128) < 3 && std::abs(p.b - 128) < 3;
                    white += p.r > 245 && p.g > 245 && p.b > 245;
                }
            }
            return grey > 20000 && white > 1000;
        },
        10.0, &seen);
    EXPECT_TRUE(seen) << "the credits' test card";
    ClickAt(320, 240);
    Sleep(0.8);
    QuitWithEscape();
}

}  // namespace
