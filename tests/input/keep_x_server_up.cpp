// The X server resets when its last client disconnects, and a connection
// opened during the reset fails. Tests that end GLFW (closing its
// connection) and start it again in the next test keep one connection open
// for the whole program; opening it waits out a reset left by the previous
// test program. Kept apart: Xlib's macros clash with the tests' names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

// After gtest: Xlib defines None, Bool and others as macros.
#include <X11/Xlib.h>

namespace {

constexpr int OPEN_ATTEMPTS = 200;
constexpr useconds_t OPEN_PAUSE_MICROSECONDS = 10000;

class KeepXServerUp : public ::testing::Environment {
public:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
        for (int i = 0; i < OPEN_ATTEMPTS && !m_display; ++i) {
            m_display = XOpenDisplay(nullptr);
            if (!m_display) usleep(OPEN_PAUSE_MICROSECONDS);
        }
    }
    void TearDown() override {
        if (m_display) XCloseDisplay(m_display);
        m_display = nullptr;
    }

private:
    Display* m_display = nullptr;
};

const auto* const KEEP_X_SERVER_UP = ::testing::AddGlobalTestEnvironment(new KeepXServerUp());

}  // namespace
