// A match played in the real game's window on the X server, by real key
// presses (xdotool) as a person would: from the title through the setup, the
// first round, the interlude and the shop into the second round, then pause,
// quit, the game-over overlay and back to the title with the score kept in
// ./.grelmstate. Each screen is recognised by its pixels. A second match runs
// unattended with F2 (the CPU plays for everybody) from "START!" back to the
// title.
//
// With FUZEBRIX_SCREENSHOTS=<folder> set, the setup, a round and the shop are
// also written there as half-size PNGs (tools/screenshots.sh makes the
// README's pictures this way).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/frontend/frontend.h"
#include "support/game_data_dir.h"
#include "support/glfw_host.h"
#include "support/process.h"
#include "tests/support/test_host.h"
#include "tests/support/x11_window.h"

namespace {

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool Xdotool(const std::string& args) { return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0; }

struct Rgb {
    int r, g, b;
};

// One captured frame of the window.
struct Frame {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    Rgb At(int x, int y) const {
        const uint32_t p = px[size_t(y) * size_t(w) + size_t(x)];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    // Pixels of exactly this colour (give or take `slack` per channel).
    int Count(Rgb c, int slack = 0, int fromRow = 0) const {
        int n = 0;
        for (int y = fromRow; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Rgb p = At(x, y);
                n += std::abs(p.r - c.r) <= slack && std::abs(p.g - c.g) <= slack && std::abs(p.b - c.b) <= slack;
            }
        }
        return n;
    }
    // Bright pixels (a character's cap and face, text) in a rectangle.
    int Bright(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += At(x, y).r > 150;
        }
        return n;
    }
    // Writes the frame at half size (2 x 2 pixels averaged) as a PNG.
    bool WriteHalf(const std::string& path) const {
        const int hw = w / 2, hh = h / 2;
        std::vector<uint32_t> half(size_t(hw) * size_t(hh));
        for (int y = 0; y < hh; ++y) {
            for (int x = 0; x < hw; ++x) {
                int r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    const Rgb p = At(2 * x + k % 2, 2 * y + k / 2);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
                half[size_t(y) * size_t(hw) + size_t(x)] =
                    0xFF000000u | uint32_t(r / 4) << 16 | uint32_t(g / 4) << 8 | uint32_t(b / 4);
            }
        }
        return WritePng(path, hw, hh, half);
    }
};

bool Near(Rgb a, Rgb b, int slack) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// What each screen looks like in a 640 x 480 window.
bool IsTitle(const Frame& f) {
    // The panel's "Top" list in its orange, and the green play button.
    return f.Count({255, 200, 100}, 8) > 30 && f.Count({0, 80, 160}, 2) < 1000;
}
bool IsSetup(const Frame& f) { return Near(f.At(160, 10), {0, 80, 160}, 2); }
bool IsInterlude(const Frame& f) {
    // The orange bar above the middle, the blue one below it.
    const Rgb top = f.At(300, 120), bottom = f.At(300, 400);
    return top.r > top.b + 30 && bottom.b > bottom.r + 80 && !IsSetup(f);
}
bool IsRound(const Frame& f) { return f.Count({0, 120, 0}, 1) > 20000; }  // the "Classic" floor
bool IsShop(const Frame& f) {
    const Rgb heading = f.At(250, 60), ground = f.At(320, 400);
    return Near(heading, {0, 0, 0}, 2) && ground.g > ground.r + 30 && ground.g > ground.b + 30;
}
bool IsPausePanel(const Frame& f) {
    const Rgb panel = f.At(420, 290);  // inside the panel's body, clear of its buttons
    return panel.r > 170 && panel.g > 90 && panel.g < 140 && panel.b < 60;
}
// "GAME" and "OVER" in their pink; below the round's top banner, whose
// "!!DRAW!!" has the same pink.
constexpr int BELOW_BANNER = 48;
bool IsGameOver(const Frame& f) { return f.Count({255, 180, 180}, 12, BELOW_BANNER) > 150; }
// F2 marks the setup's bottom left corner with a green square of 32 x 32.
bool IsSetupWithF2(const Frame& f) { return IsSetup(f) && f.Count({0, 255, 0}, 2) >= 32 * 32; }
// The dark-green squares behind the pictures of the players who joined.
int JoinedSquares(const Frame& f) { return f.Count({0, 80, 40}, 1); }

// Where a cell of the "Small" arena (17 x 9 cells below the 32-unit HUD
// band) lies in a 640 x 480 window.
struct SmallArena {
    double cell = std::min(640.0 / 17, (480.0 - 32) / 9);
    double CentreX(int x) const { return 320 - cell / 2 * 16 + cell * x; }
    double CentreY(int y) const { return (480.0 + 32) / 2 - cell / 2 * 8 + cell * y; }
    // Mean x of the bright pixels (a character's cap and face) on the middle
    // of row y between columns x0 and x1, or -1 when there are too few.
    double BrightX(const Frame& f, int y, int x0, int x1) const {
        const int top = int(CentreY(y) - cell / 3), bottom = int(CentreY(y) + cell / 3);
        const int left = int(CentreX(x0) - cell / 2), right = int(CentreX(x1) + cell / 2);
        double sum = 0;
        int n = 0;
        for (int py = top; py < bottom; ++py) {
            for (int px = left; px < right; ++px) {
                if (f.At(px, py).r <= 150) continue;
                sum += px;
                ++n;
            }
        }
        return n >= 20 ? sum / n : -1;
    }
};

class MatchWindow : public ::testing::Test {
protected:
    std::unique_ptr<GameDataDir> dir;
    std::unique_ptr<ChildProcess> game;
    X11WindowInfo window;
    std::string shots;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        dir.reset(new GameDataDir(FUZEBRIX_DATA_DIR));
        ASSERT_TRUE(dir->ok());
        if (const char* s = std::getenv("FUZEBRIX_SCREENSHOTS")) shots = s;
    }
    void TearDown() override {
        if (game && !game->Wait(0)) {
            game->Signal(SIGKILL);
            game->Wait(5);
        }
    }

    // A state file with one earlier score (7) in the Top and Last lists, as
    // the game itself would save it.
    void SeedState() {
        TestHost host;
        c_MyApp* app = (new c_MyApp())->m_new();
        app->m_Opt[OPT_SOUND] = SOUND_ALL;
        app->m_HiScores[0] = 7;
        app->m_HiScores[HISCORE_LIST] = 7;
        app->p_Save();
        delete app;
    }
    // The Top list entry j and the Last list entry j of the state file.
    std::vector<int> SavedLists() {
        const std::string s = ReadFile(dir->path() + "/.grelmstate");
        std::vector<int> fields;
        for (size_t start = 0, bar; (bar = s.find('|', start)) != std::string::npos; start = bar + 1) {
            fields.push_back(std::atoi(s.substr(start, bar - start).c_str()));
        }
        if (fields.size() != SAVED_FIELDS + KEY_SET_FIELDS) return {};
        return std::vector<int>(fields.begin() + 35, fields.begin() + 55);  // Top 0, Last 0, Top 1, ...
    }

    // Starts the game and plays from the title into the setup. (Right after
    // the start the window may still settle its size, which reloads the
    // pictures and holds the screens for a moment: Return is pressed again
    // until the setup shows.)
    void LaunchToTheSetup() {
        Launch();
        ASSERT_TRUE(WaitFor(IsTitle, 15)) << "the title after loading";
        Focus();
        bool setupShown = false;
        for (int tries = 0; tries < 3 && !setupShown; ++tries) {
            Key("Return");
            setupShown = WaitFor(IsSetup, 2);
        }
        ASSERT_TRUE(setupShown);
    }
    void Launch() {
        game.reset(new ChildProcess(FUZEBRIX_EXE, dir->path(), {"ALSOFT_DRIVERS=null"}));
        ASSERT_TRUE(X11FindWindow("Fuzebrix", 20.0, &window, game->pid())) << game->Stdout();
    }
    // The keyboard goes to the focused window (under the pointer, too).
    void Focus() {
        Xdotool("mousemove --window " + std::to_string(window.id) + " 320 470");
        Xdotool("windowfocus --sync " + std::to_string(window.id));
        Pause(0.3);
    }
    Frame Capture() {
        Frame f;
        X11QueryWindow(window.id, &window);
        EXPECT_TRUE(X11Capture(window.id, &f.w, &f.h, &f.px));
        return f;
    }
    // Captures until the screen shows what `is` looks for.
    bool WaitFor(const std::function<bool(const Frame&)>& is, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (is(Capture())) return true;
            Pause(0.1);
        }
        return false;
    }
    void Shot(const std::string& name) {
        if (shots.empty()) return;
        EXPECT_TRUE(Capture().WriteHalf(shots + "/" + name + ".png"));
    }
    // A key pressed long enough for one update to see it, then released.
    void Key(const std::string& name) { Hold(name, 0.12); }
    void Hold(const std::string& name, double seconds) {
        Xdotool("keydown " + name);
        Pause(seconds);
        Xdotool("keyup " + name);
        Pause(0.12);
    }

    // A player walks a cell in a third of a second. From the start corner the
    // keyboard's player bombs the blocks two cells to the right and below,
    // waits in the corner (the walls put it back on its cell) and walks over
    // whatever the blocks left. Each key is given only while the round lasts:
    // the round may end early (a CPU player wins, or the player's own blast),
    // and keys meant for it must not reach the shop after the interlude.
    void BombAndCollect(const std::string& out, const std::string& back, const std::string& shot = "") {
        const std::function<void()> steps[] = {
            [&] { Hold(out, 0.66); },
            [&] { Key("space"); },
            [&] {
                Hold(back, 1.0);
                Pause(1.8);  // the blast
                if (!shot.empty()) Shot(shot);
                Pause(1.8);
            },
            [&] { Hold(out, 1.25); },  // through the third cell, where an item may lie
            [&] { Hold(back, 1.5); },
        };
        for (const std::function<void()>& step : steps) {
            if (!IsRound(Capture())) return;
            step();
        }
    }
    // Opens the pause menu in a round. Should a CPU player have decided the
    // round meanwhile, the match goes on through its interlude and shop
    // (fire, and "Exit" on the left) to the next round.
    bool PauseARound() {
        if (IsPausePanel(Capture())) return true;  // still open
        for (int attempt = 0; attempt < 3; ++attempt) {
            for (double t = 0; t < 60 && !IsRound(Capture()); t += 0.5) {
                const Frame f = Capture();
                if (IsInterlude(f)) Key("Return");
                if (IsShop(f)) {
                    Key("Left");
                    Key("Return");
                }
                Pause(0.4);
            }
            Key("Escape");
            if (WaitFor(IsPausePanel, 2)) return true;
        }
        return false;
    }
    void PlayFromTheCorner(const std::string& shot = "") {
        Hold("Left", 0.3);
        Hold("Up", 0.3);
        BombAndCollect("Right", "Left", shot);
        BombAndCollect("Down", "Up");
    }
};

TEST_F(MatchWindow, AMatchByKeyboardFromTheTitleBackToTheTitle) {
    SeedState();
    ASSERT_NO_FATAL_FAILURE(LaunchToTheSetup());
    // Wins "5", timer "1 Min", arena "Small" (stepped there and back), shop
    // "On" (likewise), then down to "START!".
    Key("Down");
    Key("Right");
    Key("Right");
    Key("Right");
    Key("Down");
    Key("Right");
    Key("Down");
    Key("Right");
    Key("Left");
    Key("Down");
    Key("Down");
    Key("Right");
    Key("Left");
    Pause(1.0);  // the rows have scrolled to the shop row
    const Frame setup = Capture();
    EXPECT_GT(setup.Count({40, 140, 40}, 1), 5000) << "the selected row's green bar";
    Shot("setup");
    for (int i = 0; i < 5; ++i) Key("Down");  // past "CPU Skill" to the start row
    Key("Return");  // START!

    ASSERT_TRUE(WaitFor(IsInterlude, 5));
    Pause(0.3);  // saved at the interlude's second tick
    const std::string state = ReadFile(dir->path() + "/.grelmstate");
    // Wins "5", arena "Small", items, sound, shop "On", timer "1 Min".
    EXPECT_EQ(state.substr(0, 16), "0|3|0|0|0|1|0|1|") << state;
    ASSERT_TRUE(WaitFor(IsRound, 10)) << "the first round";
    Pause(1.1);  // READY!
    PlayFromTheCorner("round");
    // Unless a CPU player got there first, the keyboard's player lays one
    // more bomb and stays: the round is decided.
    if (IsRound(Capture())) Key("space");
    ASSERT_TRUE(WaitFor([](const Frame& f) { return IsInterlude(f) || IsShop(f); }, 60))
        << "the interlude after the first round";
    if (IsInterlude(Capture())) {
        Pause(1.0);
        Key("Return");  // skips the wait at the interlude's middle
    }

    ASSERT_TRUE(WaitFor(IsShop, 10)) << "the shop before round 2";
    Pause(0.3);
    Shot("shop");
    // The keyboard's player stands under the speed-up (x = 176) with its
    // money to the right; fire buys one if a coin was found, else it is
    // refused: either way the player stays in the shop.
    auto standsAt = [](const Frame& f, int x) { return f.Bright(x - 16, 120, x + 12, 176) > 60; };
    const Frame before = Capture();
    EXPECT_TRUE(standsAt(before, 176));
    EXPECT_FALSE(standsAt(before, 32));
    Key("Return");
    Key("Left");
    EXPECT_TRUE(WaitFor([&](const Frame& f) { return IsShop(f) && standsAt(f, 32) && !standsAt(f, 176); }, 3))
        << "under the left Exit";
    Key("Return");  // "Exit"
    ASSERT_TRUE(WaitFor(IsRound, 5)) << "the second round";
    Pause(1.1);
    Hold("Left", 0.3);
    Hold("Up", 0.3);
    BombAndCollect("Right", "Left");  // one bomb: it cannot reach the corner
    // Quit. The menu reads keys as held once its lock is free: on a loaded
    // machine a slow frame can miss a short press, and "Return" on "Resume"
    // goes back to the round, so the pause is opened again then.
    bool gameOver = false;
    for (int attempt = 0; attempt < 3 && !gameOver; ++attempt) {
        ASSERT_TRUE(PauseARound()) << "the pause menu in a round";
        Key("Left");  // quit
        Key("Return");
        gameOver = WaitFor(IsGameOver, 5);
    }
    ASSERT_TRUE(gameOver);
    if (!WaitFor(IsTitle, 15)) {
        // Keep what the window showed, to see where the game went instead.
        Capture().WriteHalf("match_window_not_title.png");
        FAIL() << "the title after GAME OVER (last frame in match_window_not_title.png)";
    }
    Pause(0.3);

    // The round's score went to the head of the Last list and the earlier 7
    // moved down; the Top list keeps its best first.
    const std::vector<int> lists = SavedLists();
    ASSERT_EQ(lists.size(), 20u);
    const int score = lists[1];
    EXPECT_EQ(lists[3], 7) << "Last list entry 1";
    EXPECT_EQ(lists[0], score > 7 ? score : 7) << "Top list entry 0";
    RecordProperty("score", score);

    Key("Escape");  // the title's back action ends the program
    ASSERT_TRUE(game->Wait(10));
    EXPECT_EQ(game->exitCode(), 0);
}

// F2 and "START!" are the only input: the match runs through its rounds,
// interludes and (passing) shops to the winner screen, which returns to the
// title by itself, and the lists stay as they were.
TEST_F(MatchWindow, AnUnattendedF2MatchRunsBackToTheTitle) {
    SeedState();
    ASSERT_NO_FATAL_FAILURE(LaunchToTheSetup());
    Key("F2");
    ASSERT_TRUE(WaitFor(IsSetupWithF2, 3)) << "the F2 mark";
    // Wins "1" as it comes; timer "1 Min"; up past the top to "START!".
    Key("Down");
    Key("Down");
    Key("Right");
    for (int i = 0; i < 3; ++i) Key("Up");
    Key("Return");

    ASSERT_TRUE(WaitFor(IsInterlude, 5)) << "the first interlude";
    ASSERT_TRUE(WaitFor(IsRound, 15)) << "the round";
    // A round of CPU players only runs its clock ten times as fast: about
    // six seconds, then bombs rain until it is decided.
    if (!WaitFor(IsTitle, 120)) {
        Capture().WriteHalf("match_window_f2_not_title.png");
        FAIL() << "the title after the unattended match (last frame in match_window_f2_not_title.png)";
    }
    const std::vector<int> lists = SavedLists();
    ASSERT_EQ(lists.size(), 20u);
    EXPECT_EQ(lists[0], 7) << "Top list entry 0";
    EXPECT_EQ(lists[1], 7) << "Last list entry 0";
    EXPECT_EQ(lists[3], 0) << "Last list entry 1";

    // The title takes keys once it has slid in: back until the program ends.
    bool ended = false;
    for (int tries = 0; tries < 5 && !ended; ++tries) {
        Key("Escape");
        ended = game->Wait(3);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(game->exitCode(), 0);
}

// Two people at one keyboard: the first seat opens the setup from the title,
// the second joins with its own button 1 (End), the first starts the match
// with its own keys (W up to "START!", Space), and in round 1 both walk at
// once: the first to the right with D, the second to the left with the
// Left arrow. No CPU player takes part ("CPU Players" is "None").
TEST_F(MatchWindow, TwoKeyboardSeatsJoinStartAndMoveTogether) {
    ASSERT_NO_FATAL_FAILURE(LaunchToTheSetup());
    const int alone = JoinedSquares(Capture());
    ASSERT_GT(alone, 1000) << "the first seat's picture";
    Key("End");
    ASSERT_TRUE(WaitFor([&](const Frame& f) { return JoinedSquares(f) > alone * 3 / 2; }, 3))
        << "the second seat's picture beside the first";
    Shot("setup-seats");
    Key("w");
    Key("space");
    ASSERT_TRUE(WaitFor(IsInterlude, 5)) << "the match started by the first seat's keys";
    ASSERT_TRUE(WaitFor(IsRound, 15)) << "the first round";

    const SmallArena arena;
    auto firstX = [&](const Frame& f) { return arena.BrightX(f, 1, 1, 3); };    // starts at (1, 1)
    auto secondX = [&](const Frame& f) { return arena.BrightX(f, 7, 13, 15); };  // starts at (15, 7)
    const Frame start = Capture();
    const double first0 = firstX(start), second0 = secondX(start);
    ASSERT_GT(first0, 0) << "the first seat's character in its corner";
    ASSERT_GT(second0, 0) << "the second seat's character in its corner";
    Xdotool("keydown d");
    Xdotool("keydown Left");
    const bool moved = WaitFor(
        [&](const Frame& f) {
            return IsRound(f) && firstX(f) > first0 + arena.cell / 2 && secondX(f) > 0 &&
                   secondX(f) < second0 - arena.cell / 2;
        },
        10);
    Xdotool("keyup d");
    Xdotool("keyup Left");
    Shot("round-seats");
    EXPECT_TRUE(moved) << "both seats' characters walked";
}

}  // namespace
