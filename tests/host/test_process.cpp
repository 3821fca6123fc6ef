// The real executable as a process: its start without a display, the close
// button, and fatal signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>

#include "support/glfw_host.h"
#include "support/process.h"
#include "tests/support/x11_window.h"

namespace {

// Runs the built game as a child process and judges it from outside, by its exit code, its output
// and its X11 window. The fixture starts a game and waits for its window, so a test body begins
// with a running process; tests that need another start replace `game` in the same directory. The
// program's -1 arrives as 255, because an exit status keeps only eight bits.
const char* const EXE = FUZEBRIX_EXE;

TEST(Process, NoDisplayMeansGlfwInitFailed) {
    // Both variables are named because GLFW can reach a display through X11 or Wayland.
    ChildProcess p(EXE, MakeTempDir(), {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(p.Wait(20));
    EXPECT_EQ(p.exitCode(), 255);
    EXPECT_EQ(p.Stdout(), "glfwInit failed\n");
}

class RunningGame : public ::testing::Test {
protected:
    std::unique_ptr<ChildProcess> game;
    X11WindowInfo window;
    std::string dir;

    void SetUp() override {
        // Skipping in SetUp also skips the test body, so no test touches an empty `game`.
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        dir = MakeTempDir();
        // Selects OpenAL Soft's null output, so no sound device is needed.
        game.reset(new ChildProcess(EXE, dir, {"ALSOFT_DRIVERS=null"}));
        ASSERT_TRUE(X11FindWindow("Fuzebrix", 20.0, &window, game->pid())) << game->Stdout();
    }
};

TEST_F(RunningGame, CloseButtonEndsWithExitCodeZero) {
    ASSERT_TRUE(X11SendCloseRequest(window.id));
    ASSERT_TRUE(game->Wait(20));
    EXPECT_FALSE(game->signalled());
    EXPECT_EQ(game->exitCode(), 0);
}

TEST_F(RunningGame, FatalSignalIsReportedAsARuntimeError) {
    struct Case {
        int sig;
        const char* text;
    } cases[] = {
        {SIGSEGV, "Memory access violation"},
        {SIGFPE, "Floating point exception"},
        {SIGILL, "Illegal instruction"},
    };
    for (const Case& c : cases) {
        // The first case uses the game from SetUp; the signal ends it, so later cases need a new
        // one.
        if (c.sig != SIGSEGV) {
            game.reset(new ChildProcess(EXE, dir, {"ALSOFT_DRIVERS=null"}));
            ASSERT_TRUE(X11FindWindow("Fuzebrix", 20.0, &window, game->pid()));
        }
        game->Signal(c.sig);
        ASSERT_TRUE(game->Wait(20));
        EXPECT_EQ(game->exitCode(), 255) << c.text;
        std::string out = game->Stdout();
        std::string expected = std::string("Grelm Runtime Error : ") + c.text + "\n\n";
        // Checked before the subtraction below, which would wrap around on shorter output.
        ASSERT_GE(out.size(), expected.size());
        EXPECT_EQ(out.substr(out.size() - expected.size()), expected);
        std::string err = game->Stderr();
        const std::string marker = "{{~~~~}}\n\n";
        ASSERT_GE(err.size(), marker.size());
        EXPECT_EQ(err.substr(err.size() - marker.size()), marker);
    }
}

TEST_F(RunningGame, RuntimeErrorPrintsItsLinesAndEndsWithMinusOne) {
    // A picture too small for its cells: loading it is a runtime error.
    game->Signal(SIGKILL);
    // The game from SetUp must be gone before the pictures are laid out for the next start.
    game->Wait(20);
    ASSERT_EQ(mkdir((dir + "/data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "/data/common").c_str(), 0755), 0);
    const unsigned char pixels[4 * 4 * 4] = {};
    // All three names get the small picture, so the result does not depend on which is loaded.
    for (const char* name : {"/data/common/icons.png", "/data/common/icons-hd.png", "/data/common/icons-hd2.png"}) {
        ASSERT_NE(stbi_write_png((dir + name).c_str(), 4, 4, 4, pixels, 16), 0);
    }
    game.reset(new ChildProcess(EXE, dir, {"ALSOFT_DRIVERS=null"}));
    ASSERT_TRUE(game->Wait(20));
    EXPECT_EQ(game->exitCode(), 255);
    EXPECT_EQ(game->Stdout(), "Grelm Runtime Error : Image frame outside surface\n\n");
    const std::string err = game->Stderr();
    ASSERT_GE(err.size(), 10u);
    // The marker is eight characters and two newlines, hence 10.
    EXPECT_EQ(err.substr(err.size() - 10), "{{~~~~}}\n\n");
}

}  // namespace
