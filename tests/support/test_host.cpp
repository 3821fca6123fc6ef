#include "tests/support/test_host.h"

#include <cstdlib>

#include "host/random.h"

namespace {
void ThrowingExit(int code) { throw TestExit{code}; }
}  // namespace

TestHost::TestHost() {
    // Game tests must not depend on a sound card: OpenAL Soft's null output
    // unless the test chose another backend.
    setenv("ALSOFT_DRIVERS", "null", 0);
    bbSetPlatform(&platform);
    platform.Init();
    bbSetExitHandler(ThrowingExit);
    bbInit();
}

TestHost::~TestHost() {
    delete bb_app__delegate;
    bb_app__delegate = nullptr;
    bb_app__app = nullptr;
    bbSetExitHandler(nullptr);
    bbSetPlatform(nullptr);
}

void TestHost::Start(int width, int height) {
    SetGlfwWindow(width, height, 8, 8, 8, 0, 0, 0, false);
    StartGame();
}

void TestHost::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        platform.Advance(TICK_SECONDS);
        UpdateGame();
    }
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}
