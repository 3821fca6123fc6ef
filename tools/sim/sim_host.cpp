#include "tools/sim/sim_host.h"

#include <cstdlib>

#include "game/game.h"
#include "host/app.h"

namespace {
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr int COLOUR_BITS = 8;
constexpr int MAX_LOADING_TICKS = 1000;
}  // namespace

SimHost::SimHost() {
    // Sounds are switched off by the simulator; OpenAL's null output keeps the
    // audio device from touching any sound hardware (unless the caller chose
    // another backend).
    setenv("ALSOFT_DRIVERS", "null", 0);
    bbSetPlatform(&platform);
    platform.Init();
    bbInit();
}

SimHost::~SimHost() {
    delete bb_app__delegate;
    bb_app__delegate = nullptr;
    bb_app__app = nullptr;
    bbSetPlatform(nullptr);
}

void SimHost::Start() {
    SetGlfwWindow(WINDOW_WIDTH, WINDOW_HEIGHT, COLOUR_BITS, COLOUR_BITS, COLOUR_BITS, 0, 0, 0, false);
    StartGame();
    auto* app = static_cast<c_MyApp*>(bb_app__app);
    for (int i = 0; i < MAX_LOADING_TICKS && app->m_LoadStep != 0; ++i) Tick();
}

void SimHost::Tick() {
    platform.Advance(1.0 / TICKS_PER_SECOND);
    UpdateGame();
}
