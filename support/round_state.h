// The whole state a round plays on, for tests and benchmarks: a fingerprint
// (to prove that two runs went the same way) and a snapshot that can be put
// back (to replay the same ticks again).
#pragma once
#include <cstdint>

#include "game/game.h"

// FNV-1a over the arena, the player table, the match profiles, the particle
// pool, the random state and the round's counters.
uint64_t RoundFingerprint(const c_MyApp& app);

// The options of a plain round: the size, grid on, classic items, shop on, no
// timer, theme "Classic", effects without music; the HUD shown.
void SetRoundOptions(c_MyApp& app, int size);

struct RoundSnapshot {
    float arena[ARENA_FLOATS];
    float players[PLAYER_FLOATS];
    int profiles[PROFILE_INTS];
    float particles[PARTICLE_FLOATS];
    int particleTop = 0;
    uint32_t seed = 0;
    int readyTicks = 0, roundTimer = 0, roundOverTicks = 0, appState = 0, arenaW = 0, arenaH = 0;

    void Save(const c_MyApp& app);
    void Restore(c_MyApp& app) const;
};
