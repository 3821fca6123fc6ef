/*
 * Hashes, presets, saves and restores the state of a round, including the global random seed. The
 * options are in neither the fingerprint nor the snapshot, so a replay needs the same ones set
 * beforehand.
 */
#include "support/round_state.h"

#include <cstring>

#include "host/random.h"

namespace {
constexpr uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

void Mix(uint64_t& h, const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // The product wraps modulo 2^64, which is well defined for unsigned numbers. Since h carries
    // over between calls, the order of the Mix calls is part of the result.
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * FNV_PRIME;
}
}  // namespace

uint64_t RoundFingerprint(const c_MyApp& app) {
    uint64_t h = FNV_OFFSET;
    // The tables are hashed as raw bytes, so 0 and -0 give different fingerprints although they
    // compare equal as floats.
    Mix(h, app.m_Arena, sizeof app.m_Arena);
    Mix(h, app.m_Players, sizeof app.m_Players);
    Mix(h, app.m_Profiles, sizeof app.m_Profiles);
    Mix(h, app.m_Particles, sizeof app.m_Particles);
    // Gathered into one int array, the counters are hashed without any padding or neighbouring
    // members.
    const int counters[] = {app.m_ParticleTop, app.m_ReadyTicks, app.m_RoundTimer, app.m_RoundOverTicks,
                            app.m_AppState,    app.m_ArenaW,     app.m_ArenaH,     app.m_RandomTheme};
    Mix(h, counters, sizeof counters);
    Mix(h, &bb_random_Seed, sizeof bb_random_Seed);
    return h;
}

void SetRoundOptions(c_MyApp& app, int size) {
    app.m_Opt[OPT_ARENA_SIZE] = size;
    app.m_Opt[OPT_GRID] = GRID_ON;
    app.m_Opt[OPT_ITEMS] = ITEMS_CLASSIC;
    app.m_Opt[OPT_SHOP] = SHOP_ON;
    app.m_Opt[OPT_TIMER] = 0;
    app.m_Opt[OPT_THEME] = 0;
    app.m_Opt[OPT_SOUND] = SOUND_EFFECTS;
    app.m_HideHud = 0;
}

void RoundSnapshot::Save(const c_MyApp& app) {
    // sizeof takes the snapshot's own array, so its length must match the game's table; the same
    // holds for the three copies below.
    std::memcpy(arena, app.m_Arena, sizeof arena);
    std::memcpy(players, app.m_Players, sizeof players);
    std::memcpy(profiles, app.m_Profiles, sizeof profiles);
    std::memcpy(particles, app.m_Particles, sizeof particles);
    particleTop = app.m_ParticleTop;
    seed = bb_random_Seed;
    readyTicks = app.m_ReadyTicks;
    roundTimer = app.m_RoundTimer;
    roundOverTicks = app.m_RoundOverTicks;
    appState = app.m_AppState;
    arenaW = app.m_ArenaW;
    arenaH = app.m_ArenaH;
}

void RoundSnapshot::Restore(c_MyApp& app) const {
    std::memcpy(app.m_Arena, arena, sizeof arena);
    std::memcpy(app.m_Players, players, sizeof players);
    std::memcpy(app.m_Profiles, profiles, sizeof profiles);
    std::memcpy(app.m_Particles, particles, sizeof particles);
    app.m_ParticleTop = particleTop;
    // Save does not keep this value. It is reset so that nothing noted since then outlives the
    // particle pool just overwritten.
    app.m_FullPoolTop = NO_FULL_POOL;
    // Without the old seed the replayed ticks would draw other random numbers and drift away from
    // the first run.
    bb_random_Seed = seed;
    app.m_ReadyTicks = readyTicks;
    app.m_RoundTimer = roundTimer;
    app.m_RoundOverTicks = roundOverTicks;
    app.m_AppState = appState;
    app.m_ArenaW = arenaW;
    app.m_ArenaH = arenaH;
}
