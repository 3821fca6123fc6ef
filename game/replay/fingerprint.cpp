// The rules fingerprint: what decides a round, in units no window shapes.
// Particles fly in screen units and decide nothing but their pool's use (a
// full pool skips draws), so only their kind, spin, life, colour and frame
// count; the round's picture is left out altogether.
#include "game/arena/arena.h"
#include "game/replay/replay.h"
#include "host/random.h"

namespace {

// Profile fields the round reads or writes.
constexpr int MATCH_FIELDS[] = {PF_CHARACTER, PF_ACTIVE,       PF_LATCH,        PF_WINS,         PF_MONEY,
                                PF_BOUGHT_BOMBS, PF_BOUGHT_RANGE, PF_BOUGHT_SPEED, PF_BOUGHT_RAPID, PF_BOUGHT_SHIELD};
// Particle fields that do not depend on the screen.
constexpr int PARTICLE_FIELDS[] = {PT_ROT, PT_SPIN, PT_LIFE, PT_COLOUR, PT_FRAME};
}  // namespace

uint64_t RoundRulesFingerprint(const c_MyApp& app) {
    uint64_t h = FNV_OFFSET;
    const int columns = app.m_ArenaW + 1;
    for (int y = 0; y <= app.m_ArenaH; ++y) {
        FingerprintMix(h, app.m_Arena + y * ARENA_ROW_STRIDE, sizeof(float) * size_t(columns * CELL_STRIDE));
    }
    FingerprintMix(h, app.m_Players, sizeof app.m_Players);
    for (int slot = 1; slot <= PLAYER_ROWS; ++slot) {
        const int* profile = app.m_Profiles + slot * PROFILE_STRIDE;
        if (profile[PF_ACTIVE] != 1) continue;
        for (int field : MATCH_FIELDS) FingerprintMix(h, &profile[field], sizeof(int));
    }
    // A free record keeps whatever its last particle left; only its kind counts.
    for (int i = 0; i <= app.m_ParticleTop; ++i) {
        const float* r = app.m_Particles + i * PARTICLE_STRIDE;
        FingerprintMix(h, &r[PT_KIND], sizeof(float));
        if (r[PT_KIND] <= 0) continue;
        for (int field : PARTICLE_FIELDS) FingerprintMix(h, &r[field], sizeof(float));
    }
    const int counters[] = {app.m_ParticleTop, app.m_ReadyTicks, app.m_RoundTimer, app.m_RoundOverTicks,
                            app.m_ArenaW,      app.m_ArenaH,     app.m_RandomTheme, app.m_Score};
    FingerprintMix(h, counters, sizeof counters);
    FingerprintMix(h, &bb_random_Seed, sizeof bb_random_Seed);
    return h;
}
