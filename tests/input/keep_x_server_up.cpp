// The X server resets when its last client disconnects, and a connection
// opened during the reset fails. Tests that end GLFW (closing its
// connection) and start it again in the next test keep one connection open
// for the whole program. Kept apart: Xlib's macros clash with the tests' names.
#include <gtest/gtest.h>

#include <cstdlib>

// After gtest: Xlib defines None, Bool and others as macros.
#include <X11/Xlib.h>

namespace {

class KeepXServerUp : public ::testing::Environment {
public:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) m_display = XOpenDisplay(nullptr);
    }
    void TearDown() override {
        if (m_display) XCloseDisplay(m_display);
        m_display = nullptr;
    }

private:
    Display* m_display = nullptr;
};

const auto* const kKeepXServerUp = ::testing::AddGlobalTestEnvironment(new KeepXServerUp());

}  // namespace
