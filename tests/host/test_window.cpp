// The GLFW platform in a real window on the X server that ./test starts.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "host/glfw_platform.h"
#include "support/glfw_host.h"
#include "tests/host/recording_app.h"
#include "tests/support/test_host.h"
#include "tests/support/x11_window.h"

namespace {

// Runs the real host on the GLFW platform inside the test process.
class WindowTest : public ::testing::Test {
protected:
    // The host owns the platform and the game; the two raw pointers below are borrowed from it and
    // are valid only while it lives.
    std::unique_ptr<GlfwHost> host;
    Platform* glfw = nullptr;
    BBGrelmGame* game = nullptr;

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test sees the null pointers
        // left by this early return.
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        host.reset(new GlfwHost());
        ASSERT_TRUE(host->ok());
        glfw = host->platform();
        game = host->game();
    }
};

TEST_F(WindowTest, OpensACentredTitledWindowWithALegacyContext) {
    // Opening a window raises this counter by one, so the tests take its value first and compare
    // the difference.
    int seq = bbGraphicsSeq();
    game->SetGlfwWindow(640, 480, 8, 8, 8, 0, 0, 0, false);
    EXPECT_EQ(bbGraphicsSeq(), seq + 1);
    X11WindowInfo info;
    ASSERT_TRUE(X11FindWindow("Fuzebrix", 5.0, &info, long(getpid())));
    PlatformVideoMode desktop = glfw->GetDesktopMode();
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    // The window is centred on the desktop: on one 1280 pixels wide, the left edge would be (1280
    // - 640) / 2 = 320.
    EXPECT_EQ(info.x, (desktop.width - 640) / 2);
    EXPECT_EQ(info.y, (desktop.height - 480) / 2);
    int w = 0, h = 0;
    glfw->GetWindowSize(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    ASSERT_TRUE(glfw->HasGLContext());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // The fixed-function pipeline clears and reads back exactly.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    // The pixel is read before any buffer swap, from the buffer that glClear has just filled.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    // A GL error stays recorded until it is asked for, so this one check covers the GL calls
    // above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(WindowTest, ReopeningMakesANewContextEachTime) {
    game->SetGlfwWindow(640, 480, 8, 8, 8, 0, 0, 0, false);
    // Taken after the first window is open, so the difference counts the reopening alone.
    int seq = bbGraphicsSeq();
    game->SetGlfwWindow(320, 200, 8, 8, 8, 0, 0, 0, false);
    EXPECT_EQ(bbGraphicsSeq(), seq + 1);
    int w = 0, h = 0;
    glfw->GetWindowSize(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    PlatformVideoMode desktop = glfw->GetDesktopMode();
    // The desktop's own size and colour depth are used, so the full-screen window can be compared
    // with them exactly.
    game->SetGlfwWindow(desktop.width, desktop.height, desktop.redBits, desktop.greenBits, desktop.blueBits, 0, 0, 0,
                        true);
    glfw->GetWindowSize(&w, &h);
    EXPECT_EQ(w, desktop.width);
    EXPECT_EQ(h, desktop.height);
    EXPECT_GE(game->GetGlfwVideoModes().size(), 1u);
}

TEST_F(WindowTest, FullScreenWindowIsTitledToo) {
    PlatformVideoMode desktop = glfw->GetDesktopMode();
    game->SetGlfwWindow(desktop.width, desktop.height, desktop.redBits, desktop.greenBits, desktop.blueBits, 0, 0, 0,
                        true);
    X11WindowInfo info;
    ASSERT_TRUE(X11FindWindow("Fuzebrix", 5.0, &info, long(getpid())));
    EXPECT_EQ(info.width, desktop.width);
    EXPECT_EQ(info.height, desktop.height);
}

TEST_F(WindowTest, LoopRunsAtTheUpdateRateUntilTheWindowCloses) {
    RecordingApp app;
    app.m_new();
    // This rate is the 60 in the time check at the end: 29 / 60 is about 0.483 seconds.
    app.createRate = 60;
    app.onUpdate = [this](RecordingApp& a) {
        // Closing the window from inside an update is what makes Run return. The exact count of 30
        // below also requires that no catch-up update follows the closing one.
        if (a.updates == 30) glfw->CloseWindow();
    };
    double start = glfw->GetTime();
    game->Run();
    double elapsed = glfw->GetTime() - start;
    EXPECT_EQ(app.updates, 30);
    // 30 updates at four per render need 7.5 renders, rounded up to 8.
    EXPECT_GE(app.renders, 8);  // at most four updates per render
    // Updates are paced by the clock: 30 of them cannot take less than 29 periods.
    EXPECT_GE(elapsed, 29.0 / 60.0);
}

// A plain table check without the fixture, so it runs without a display. Printable keys keep their
// character code in both numberings (65 is 'A'), while the special keys are renumbered.
TEST(GlfwKeys, TranslatedIntoTheOlderNumbering) {
    struct Case {
        int glfw3, glfw2;
    } cases[] = {
        {32, GLFW2_KEY_SPACE}, {65, 'A'},  {48, '0'},  {39, '\''},        {96, '`'},
        {256, GLFW2_KEY_ESC},  {257, GLFW2_KEY_ENTER}, {290, GLFW2_KEY_F1}, {301, GLFW2_KEY_F12},
        {302, GLFW2_KEY_F13},  {265, GLFW2_KEY_UP},    {264, GLFW2_KEY_DOWN}, {263, GLFW2_KEY_LEFT},
        {262, GLFW2_KEY_RIGHT}, {340, GLFW2_KEY_LSHIFT}, {344, GLFW2_KEY_RSHIFT}, {342, GLFW2_KEY_LALT},
        {320, GLFW2_KEY_KP_0}, {330, GLFW2_KEY_KP_DECIMAL}, {335, GLFW2_KEY_KP_ENTER}, {280, GLFW2_KEY_CAPS_LOCK},
        {348, GLFW2_KEY_MENU}, {283, GLFW2_KEY_UNKNOWN},  // print screen has no older code
    };
    for (const Case& c : cases) EXPECT_EQ(bbGlfw3KeyToGlfw2(c.glfw3), c.glfw2) << c.glfw3;
}

}  // namespace
