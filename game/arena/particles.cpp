// The particle pool: sparks, debris and trails that fly, spin, fade and (for
// sparks) fall. One fixed array of records; a new particle takes the highest
// free record.
#include <cmath>

#include "game/arena/arena.h"
#include "graphics/drawing.h"
#include "host/random.h"

namespace {
constexpr int PARTICLE_TOP_LIMIT = 500;  // a pool top must stay below this
static_assert(PARTICLE_TOP_LIMIT * PARTICLE_STRIDE <= PARTICLE_FLOATS, "the largest pool fits");
constexpr int FREE = 0;
constexpr int KIND_SPARK = 2;       // falls with gravity
constexpr int KIND_LIMIT = 10;      // kinds 1..9 are drawn
constexpr float ANGLE_DRAW = 360.0f;
constexpr float SPEED_DRAW = 5.0f, SPEED_BASE = 3.0f;
constexpr float SPIN_DRAW = 16.0f, SPIN_BASE = 8.0f;
constexpr float LIFE_DRAW = 0.6f, LIFE_BASE = 0.7f;
constexpr float FRAME_DRAW = 255.99f;
constexpr float LIFE_PER_TICK = 0.03f;
constexpr float SPARK_DRAG = 0.95f, SPARK_GRAVITY = 0.4f;

// Colour factors of the palette, entries 1..9; any other entry is grey.
constexpr float INK_COLOURS[10][3] = {
    {0.3f, 0.3f, 0.3f}, {1, 0.1f, 0.1f}, {1, 0.5f, 0.1f}, {1, 1, 0.1f}, {0.1f, 1, 0.1f},
    {0.1f, 1, 1},       {0.1f, 0.1f, 1}, {0.5f, 0.1f, 1}, {1, 0.1f, 0.5f}, {1, 1, 1},
};
constexpr int INK_GREY = 0;
constexpr int INK_ENTRIES = 10;

float Channel(float factor, int level) {
    const float v = factor * float(level) * 255.0f;
    return v < 0 ? 0 : v > 255 ? 255 : v;
}
}  // namespace

// The angle and speed are drawn when left out, even when no record is free.
void c_MyApp::p_ThrowParticle(float x, float y, int kind, int colour, float angle, float speed) {
    if (angle <= NOT_GIVEN) angle = bb_random_Rnd3(ANGLE_DRAW);
    if (speed <= NOT_GIVEN) speed = bb_random_Rnd3(SPEED_DRAW) + SPEED_BASE;
    const int index = p_FreeParticle();
    if (index < 0) return;
    float* r = m_Particles + index;
    const float radians = angle * D2R;
    r[PT_KIND] = float(kind);
    r[PT_X] = x;
    r[PT_Y] = y;
    r[PT_VX] = speed * float(std::sin(double(radians)));
    r[PT_VY] = -speed * float(std::cos(double(radians)));
    r[PT_ROT] = bb_random_Rnd3(ANGLE_DRAW);
    r[PT_SPIN] = bb_random_Rnd3(SPIN_DRAW) - SPIN_BASE;
    r[PT_LIFE] = bb_random_Rnd3(LIFE_DRAW) + LIFE_BASE;
    r[PT_COLOUR] = float(colour);
    r[PT_FRAME] = std::floor(bb_random_Rnd3(FRAME_DRAW));
}

int c_MyApp::p_FreeParticle() {
    if (m_FullPoolTop == m_ParticleTop) return -1;
    for (int i = m_ParticleTop; i >= 0; --i) {
        if (m_Particles[i * PARTICLE_STRIDE + PT_KIND] == FREE) return i * PARTICLE_STRIDE;
    }
    m_FullPoolTop = m_ParticleTop;
    return -1;
}

void c_MyApp::p_ResetParticles(int n) {
    if (n > 0 && n < PARTICLE_TOP_LIMIT) m_ParticleTop = n;
    m_FullPoolTop = NO_FULL_POOL;
    for (int i = 0; i <= m_ParticleTop; ++i) m_Particles[i * PARTICLE_STRIDE + PT_KIND] = FREE;
}

void c_MyApp::p_Ink(int entry, int level) {
    const float* f = INK_COLOURS[entry > 0 && entry < INK_ENTRIES ? entry : INK_GREY];
    p_SetCol(Channel(f[0], level), Channel(f[1], level), Channel(f[2], level));
}

// Moves and draws every live particle, then fades it; sparks slow sideways
// and fall.
void c_MyApp::p_DoParticles(float scale) {
    p_ResetDraw();
    for (int i = 0; i <= m_ParticleTop; ++i) {
        float* r = m_Particles + i * PARTICLE_STRIDE;
        if (r[PT_KIND] <= FREE) continue;
        r[PT_X] += r[PT_VX];
        r[PT_Y] += r[PT_VY];
        r[PT_ROT] += r[PT_SPIN];
        if (r[PT_KIND] == KIND_SPARK) {
            r[PT_VX] *= SPARK_DRAG;
            r[PT_VY] += SPARK_GRAVITY;
        }
        if (!m_DrawOff) {
            p_SetRot(r[PT_ROT]);
            p_Alpha(r[PT_LIFE] < 1 ? r[PT_LIFE] : 1);
            p_SetSize(scale);
            p_Ink(int(r[PT_COLOUR]), 1);
            if (r[PT_KIND] > 0 && r[PT_KIND] < KIND_LIMIT) p_DrawImg(IMG_PARTS, r[PT_X], r[PT_Y], r[PT_FRAME]);
        }
        r[PT_LIFE] -= LIFE_PER_TICK;
        if (r[PT_LIFE] < 0) {
            r[PT_KIND] = FREE;
            m_FullPoolTop = NO_FULL_POOL;
        }
    }
    p_ResetDraw();
}
