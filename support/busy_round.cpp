/*
 * Fills in the profiles and options, lets one tick build the arena, then writes bombs straight
 * into its cells and plays the warm-up ticks. The bombs have to wait for that first tick, which
 * sets up the cells they go into.
 */
#include "support/busy_round.h"

#include <cstring>

#include "game/arena/arena.h"
#include "support/round_state.h"

namespace {
constexpr int WARM_UP_TICKS = 40;
constexpr int BOMB_EVERY = 3;  // every third free cell gets a bomb
}  // namespace

void BuildBusyRound(HeadlessHost& host, c_MyApp* app, int size, int players) {
    std::memset(app->m_Profiles, 0, sizeof app->m_Profiles);
    for (int slot = 1; slot <= players; ++slot) {
        app->p_Profile(slot)[PF_CHARACTER] = 1 + (slot - 1) % CHARACTERS;
        app->p_Profile(slot)[PF_ACTIVE] = 1;
        app->p_Profile(slot)[PF_BOUGHT_SHIELD] = 1;
    }
    SetRoundOptions(*app, size);
    // Set after SetRoundOptions, which would put back classic items and no timer.
    app->m_Opt[OPT_ITEMS] = ITEMS_MODERN;
    app->m_Opt[OPT_TIMER] = 1;
    app->m_ReadyTicks = 0;
    app->m_AppState = APP_BUILD_ARENA;
    host.Tick();
    int free = 0;
    for (int x = 1; x < app->m_ArenaW; ++x) {
        for (int y = 1; y < app->m_ArenaH; ++y) {
            float* c = app->p_Cell(x, y);
            // The test stops early on an occupied cell, so only empty ones are counted: the 3rd,
            // 6th and 9th get bombs.
            if (c[C_KIND] != CELL_EMPTY || ++free % BOMB_EVERY != 0) continue;
            c[C_KIND] = CELL_BOMB;
            c[C_TAG] = 0;
            // Fuses run from 3 to 72: cell (1, 1) gets 3 + 20 = 23.
            c[C_TIMER] = float(3 + (x * 7 + y * 13) % 70);
            c[C_RATE] = BOMB_FUSE_RATE;
            c[C_RANGE] = float(1 + (x + y) % 4);
        }
    }
    app->m_RoundTimer = 0;
    host.Tick(WARM_UP_TICKS);
}
