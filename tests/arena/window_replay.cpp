// A recorded round played in the real game's window on the X server
// (`fuzebrix --replay FILE`) ends on the same fingerprint as the headless
// verification (`fuzebrix-sim --verify FILE`) and as the file holds: the
// window, its size and its frame timing decide nothing of the round. Both
// programs print the outcome in the same words; the test waits for the
// game's line, then closes the window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include "game/replay/replay.h"
#include "support/game_data_dir.h"
#include "support/glfw_host.h"
#include "support/process.h"
#include "tests/support/x11_window.h"

namespace {

const std::string FIXTURE = std::string(FUZEBRIX_REPLAYS) + "/small-classic.fzr";  // 1,083 ticks: 18 s
constexpr double WINDOW_SECONDS = 20;
constexpr double SIM_SECONDS = 120;
constexpr double REPLAY_SECONDS = 200;  // loading, then the round at its own speed on a busy machine
constexpr double CLOSE_SECONDS = 20;
constexpr double POLL_SECONDS = 0.1;

// The fingerprint of an "ok" outcome line that starts with `prefix`, or ""
// when there is no such line (yet).
std::string OkFingerprint(const std::string& out, const std::string& prefix) {
    const std::regex line(std::regex_replace(prefix, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                          R"(: ok, \d+ ticks, fingerprint ([0-9a-f]{16}))");
    std::smatch m;
    return std::regex_search(out, m, line) ? m[1].str() : std::string();
}

std::string Hex(uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(ReplayWindow, AReplayInTheWindowEndsOnTheHeadlessFingerprint) {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    GameDataDir dir(FUZEBRIX_DATA_DIR);
    ASSERT_TRUE(dir.ok());
    ReplayTape tape;
    ASSERT_EQ(LoadReplayFile(FIXTURE, tape), REPLAY_OK);

    ChildProcess sim(FUZEBRIX_SIM, dir.path(), {}, {"--verify", FIXTURE});
    ASSERT_TRUE(sim.Wait(SIM_SECONDS));
    ASSERT_EQ(sim.exitCode(), 0) << sim.Stdout();
    const std::string headless = OkFingerprint(sim.Stdout(), FIXTURE);
    ASSERT_EQ(headless, Hex(tape.finalFingerprint)) << sim.Stdout();

    ChildProcess game(FUZEBRIX_EXE, dir.path(), {"ALSOFT_DRIVERS=null"}, {"--replay", FIXTURE});
    X11WindowInfo window;
    ASSERT_TRUE(X11FindWindow("Fuzebrix", WINDOW_SECONDS, &window, game.pid())) << game.Stdout();
    std::string windowed;
    for (double t = 0; t < REPLAY_SECONDS && windowed.empty() && !game.Wait(0); t += POLL_SECONDS) {
        std::this_thread::sleep_for(std::chrono::duration<double>(POLL_SECONDS));
        windowed = OkFingerprint(game.Stdout(), "Replay " + FIXTURE);
    }
    EXPECT_EQ(windowed, headless) << game.Stdout();

    ASSERT_TRUE(X11SendCloseRequest(window.id));
    ASSERT_TRUE(game.Wait(CLOSE_SECONDS));
    EXPECT_EQ(game.exitCode(), 0);
}

}  // namespace
