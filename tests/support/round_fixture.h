// A headless round on the real game: the test host's clock fixes both seeds
// of the arena builder, inputs are fed tick by tick, and the round state can
// be laid out by hand and fingerprinted.
#pragma once
#include <cstring>

#include "game/arena/arena.h"
#include "host/keycodes.h"
#include "host/random.h"
#include "support/round_state.h"
#include "tests/game/game_fixture.h"

// The random state after n more draws.
inline uint32_t AdvanceSeed(uint32_t seed, int n) {
    for (int i = 0; i < n; ++i) seed = seed * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return seed;
}

class RoundTest : public GameTest {
protected:
    static constexpr int CLOCK_MS = 5000;

    void SetUp() override {
        Start();
        FinishLoading();
        NewMatch();
    }

    // No slot takes part yet; the options of a plain round on "Small".
    void NewMatch() {
        std::memset(app->m_Profiles, 0, sizeof app->m_Profiles);
        SetRoundOptions(*app, SIZE_SMALL);
    }
    void Join(int slot, int character = 1) {
        app->p_Profile(slot)[PF_CHARACTER] = character;
        app->p_Profile(slot)[PF_ACTIVE] = 1;
    }
    // Builds the arena through the BuildArena state with the clock reading
    // `ms` milliseconds; READY! then has `ready` ticks to run.
    void Build(int ms = CLOCK_MS, int ready = 0) {
        host.platform.SetTime((double(ms) + 0.5) / 1000.0 - TestHost::TICK_SECONDS);
        app->m_ReadyTicks = ready;
        app->m_AppState = APP_BUILD_ARENA;
        host.Tick();
        ASSERT_EQ(app->m_AppState, APP_ROUND);
    }
    void Play(int ticks = 1) { host.Tick(ticks); }
    // Every cell inside the border becomes floor: a test lays out its own arena.
    void ClearInterior() {
        for (int x = 1; x < app->m_ArenaW; ++x) {
            for (int y = 1; y < app->m_ArenaH; ++y) std::memset(app->p_Cell(x, y), 0, sizeof(float) * CELL_STRIDE);
        }
    }
    float* Cell(int x, int y) { return app->p_Cell(x, y); }
    int Kind(int x, int y) { return CodeOf(app->p_Cell(x, y)[C_KIND]); }
    float* Player(int row) { return app->p_Player(row); }
    void PlaceAt(int row, int x, int y, float offX = 0, float offY = 0) {
        float* p = Player(row);
        p[P_CELLX] = float(x);
        p[P_CELLY] = float(y);
        p[P_OFFX] = offX;
        p[P_OFFY] = offY;
    }
    // A bomb of the given row (0: nobody's) with its fuse.
    void PutBomb(int x, int y, int row, float fuse = BOMB_FUSE, float range = 1) {
        float* c = Cell(x, y);
        c[C_KIND] = CELL_BOMB;
        c[C_TAG] = float(row * PLAYER_STRIDE);
        c[C_TIMER] = fuse;
        c[C_RATE] = BOMB_FUSE_RATE;
        c[C_RANGE] = range;
        c[C_SPREAD] = 0;
    }
    // Plays until the cell's kind becomes `kind`; returns the ticks played, or -1.
    int TicksUntil(int x, int y, int kind, int limit = 400) {
        for (int t = 1; t <= limit; ++t) {
            Play();
            if (Kind(x, y) == kind) return t;
        }
        return -1;
    }
    // A one-player or two-player round on an empty "Small" arena, READY! over.
    void OpenRound(int players = 2) {
        for (int s = 1; s <= players; ++s) Join(s, s);
        Build();
        ClearInterior();
    }
};
