// Real key presses, typed characters, key repeats and mouse input from the X
// server (sent with xdotool) arriving through the GLFW platform in a real
// window, as the host expects them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "host/glfw_platform.h"
#include "input/input_api.h"
#include "input/input_device.h"
#include "support/glfw_host.h"
#include "tests/host/recording_app.h"
#include "tests/support/test_host.h"
#include "tests/support/x11_window.h"

namespace {

// The upper bound for finding the window and the default for each PollUntil. A wait ends as soon
// as its condition holds, so the full five seconds pass only when something fails.
constexpr double EVENT_TIMEOUT_SECONDS = 5.0;
constexpr double POLL_PAUSE_SECONDS = 0.005;
constexpr double HOLD_SECONDS = 1.5;  // longer than the X server's repeat delay

// SetUp opens a real window and gives it the focus; a test then sends events with Xdo and polls
// for their effect. xdotool runs as a separate process and its events arrive only through
// PollEvents, so state must not be checked straight after Xdo returns.
class RealWindowInput : public ::testing::Test {
protected:
    // Owns the platform and the game. The two raw pointers below come from it and are valid only
    // until TearDown resets it.
    std::unique_ptr<GlfwHost> host;
    Platform* glfw = nullptr;
    BBGrelmGame* game = nullptr;
    RecordingApp app;
    X11WindowInfo window;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        host.reset(new GlfwHost());
        ASSERT_TRUE(host->ok());
        glfw = host->platform();
        game = host->game();
        app.m_new();
        game->SetGlfwWindow(640, 480, 8, 8, 8, 0, 0, 0, false);
        game->StartGame();
        ASSERT_TRUE(X11FindWindow("Fuzebrix", EVENT_TIMEOUT_SECONDS, &window, long(getpid())));
        ASSERT_TRUE(Xdo("windowfocus --sync " + std::to_string(window.id)));
        // xdotool's key events go to the focused window, and GLFW learns of the focus only by
        // polling. Without this wait the first key could be lost.
        ASSERT_TRUE(PollUntil([this] { return glfw->WindowActive(); })) << "the window never got the focus";
    }
    void TearDown() override { host.reset(); }

    static bool Xdo(const std::string& args) { return std::system(("xdotool " + args).c_str()) == 0; }

    // Polls window events until `done` holds or the timeout passes.
    bool PollUntil(const std::function<bool()>& done, double seconds = EVENT_TIMEOUT_SECONDS) {
        // The body runs before the time is checked, so the condition is tested at least once, even
        // with zero seconds.
        double end = glfw->GetTime() + seconds;
        do {
            glfw->PollEvents();
            if (done()) return true;
            glfw->Sleep(POLL_PAUSE_SECONDS);
        } while (glfw->GetTime() < end);
        return false;
    }
    // Keeps polling for a while, collecting every typed character.
    std::vector<int> PollChars(double seconds) {
        std::vector<int> chars;
        // The condition returns false on purpose, so polling lasts the whole time. Each pass
        // empties the character queue, where 0 means nothing is left.
        PollUntil([&] {
            while (int c = bb_input_GetChar()) chars.push_back(c);
            return false;
        }, seconds);
        return chars;
    }
};

TEST_F(RealWindowInput, KeyPressAndTypedCharacterArrive) {
    ASSERT_TRUE(Xdo("key a"));
    // Press and release may arrive in one poll. The hit count still shows the press, because it
    // stays until UpdateGame.
    ASSERT_TRUE(PollUntil([] { return bb_input_KeyHit(KEY_A) == 1 && !bb_input_KeyDown(KEY_A); }));
    EXPECT_EQ(bb_input_GetChar(), 'a');
    EXPECT_EQ(bb_input_GetChar(), 0);
    ASSERT_TRUE(Xdo("key Escape"));
    ASSERT_TRUE(PollUntil([] { return bb_input_KeyHit(KEY_ESCAPE) == 1; }));
    EXPECT_EQ(bb_input_GetChar(), KEY_ESCAPE);
    game->UpdateGame();
    EXPECT_EQ(bb_input_KeyHit(KEY_A), 0);
}

TEST_F(RealWindowInput, HeldKeyRepeatsItsCharacterButHitsOnce) {
    ASSERT_TRUE(Xdo("keydown BackSpace"));
    std::vector<int> chars = PollChars(HOLD_SECONDS);
    // Read before the key goes up, but checked after it, so a failed check leaves no key down in
    // the X server.
    bool held = bb_input_KeyDown(KEY_BACKSPACE);
    ASSERT_TRUE(Xdo("keyup BackSpace"));
    ASSERT_TRUE(PollUntil([] { return !bb_input_KeyDown(KEY_BACKSPACE); }));
    EXPECT_TRUE(held);
    EXPECT_EQ(bb_input_KeyHit(KEY_BACKSPACE), 1);
    // The press gives one character, so a second proves a repeat. It also keeps the loop below
    // from passing on an empty list.
    ASSERT_GE(chars.size(), 2u) << "no key repeat arrived";
    for (int c : chars) EXPECT_EQ(c, KEY_BACKSPACE);
}

TEST_F(RealWindowInput, MouseMoveAndClickArriveAtIntegerPositions) {
    const int x = 123, y = 45;
    ASSERT_TRUE(Xdo("mousemove --window " + std::to_string(window.id) + " " + std::to_string(x) + " " +
                    std::to_string(y)));
    ASSERT_TRUE(PollUntil([&] { return bb_input_MouseX() == x && bb_input_MouseY() == y; }))
        << bb_input_MouseX() << "," << bb_input_MouseY();
    ASSERT_TRUE(Xdo("click 1"));
    ASSERT_TRUE(PollUntil([] { return bb_input_MouseHit(0) == 1 && !bb_input_MouseDown(0); }));
    EXPECT_EQ(bb_input_KeyHit(KEY_TOUCH0), 1);
    EXPECT_EQ(bb_input_TouchX(0), float(x));
    EXPECT_EQ(bb_input_TouchY(0), float(y));
    // X buttons 3 (right) and 2 (middle) are the game's buttons 1 and 2; the
    // fourth GLFW button (X button 8) is ignored.
    ASSERT_TRUE(Xdo("click 3 click 8 click 2"));
    // Button 2 is clicked last, so once it shows, the click of button 8 has been delivered too and
    // the checks below mean something.
    ASSERT_TRUE(PollUntil([] { return bb_input_MouseHit(1) == 1 && bb_input_MouseHit(2) == 1; }));
    EXPECT_EQ(bb_input_KeyHit(KEY_MMB + 1), 0);
    // No UpdateGame ran in this test, so both rounds of clicks are still counted. A registered
    // fourth button would make it 5.
    EXPECT_EQ(bb_input_device->m_KeyHitPut, 4);  // left, finger 0, right, middle
}

}  // namespace
