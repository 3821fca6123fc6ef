#include "startup/headless_host.h"

#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"

const double HeadlessHost::TICK_SECONDS = 1.0 / TICKS_PER_SECOND;

namespace {
constexpr int COLOUR_BITS = 8;
}  // namespace

HeadlessHost::HeadlessHost() {
    // OpenAL Soft's null output, so that nothing depends on a sound card,
    // unless the caller chose another backend.
    setenv("ALSOFT_DRIVERS", "null", 0);
    bbSetPlatform(&platform);
    platform.Init();
    bbInit();
    bb_Fuzebrix_KeepReplays = 0;  // rounds played here leave no files behind
}

HeadlessHost::~HeadlessHost() {
    delete bb_app__delegate;  // and with it the devices
    bb_app__delegate = nullptr;
    bb_app__app = nullptr;
    bbSetPlatform(nullptr);
}

void HeadlessHost::Start(int width, int height) {
    SetGlfwWindow(width, height, COLOUR_BITS, COLOUR_BITS, COLOUR_BITS, 0, 0, 0, false);
    StartGame();
}

void HeadlessHost::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        platform.Advance(TICK_SECONDS);
        UpdateGame();
    }
}
