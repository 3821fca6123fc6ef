#include "tools/sim/sim_host.h"

#include "game/game.h"
#include "host/app.h"

namespace {
constexpr int MAX_LOADING_TICKS = 1000;
}  // namespace

void SimHost::Start() {
    HeadlessHost::Start();
    auto* app = static_cast<c_MyApp*>(bb_app__app);
    app->m_DrawOff = true;  // nobody looks: the rounds are played, not shown
    for (int i = 0; i < MAX_LOADING_TICKS && app->m_LoadStep != 0; ++i) Tick();
}
