// The particle pool: highest free record first, a full pool drops requests
// but still draws, sparks fall, the palette.
#include <cmath>

#include "tests/support/round_fixture.h"

namespace {

using ParticleTest = RoundTest;

TEST_F(ParticleTest, TheHighestFreeRecordIsTakenAndAFullPoolDropsButDraws) {
    // The pool's top index becomes 250, so records 0 to 250 can be used, 251 in all.
    // p_FreeParticle answers with an offset into m_Particles, not an index: record 250 at ten
    // floats each gives 2500.
    app->p_ResetParticles(250);
    EXPECT_EQ(app->p_FreeParticle(), 2500);
    app->p_ThrowParticle(10, 20, 1, 3);
    EXPECT_EQ(app->m_Particles[2500 + PT_KIND], 1);
    EXPECT_EQ(app->m_Particles[2500 + PT_COLOUR], 3);
    EXPECT_EQ(app->p_FreeParticle(), 2490);
    // One record is already taken, so these 250 throws use up the rest.
    for (int i = 0; i < 250; ++i) app->p_ThrowParticle(0, 0, 1, 1, 0, 1);
    EXPECT_EQ(app->p_FreeParticle(), -1);
    const uint32_t before = bb_random_Seed;
    app->p_ThrowParticle(0, 0, 1, 1);  // angle and speed left out: two draws, nothing made
    EXPECT_EQ(bb_random_Seed, AdvanceSeed(before, 2));
    // With angle and speed given, a dropped throw draws no random number: the seed still stands
    // two draws after `before`.
    app->p_ThrowParticle(0, 0, 1, 1, 30, 2);
    EXPECT_EQ(bb_random_Seed, AdvanceSeed(before, 2));
    app->m_ParticleTop = -1;
    EXPECT_EQ(app->p_FreeParticle(), -1);
    app->p_ResetParticles(600);  // out of range: the top stays
    EXPECT_EQ(app->m_ParticleTop, -1);
    app->p_ResetParticles(499);
    EXPECT_EQ(app->p_FreeParticle(), 4990);
}

TEST_F(ParticleTest, ASparkThrownUpSlowsAndFalls) {
    app->p_ResetParticles(250);
    app->p_ThrowParticle(100, 200, 2, 3, 0, 4);
    float* r = app->m_Particles + 2500;
    // A set life keeps the spark's fading the same from run to run.
    r[PT_LIFE] = 1.3f;
    float y = 200;
    // The rise starts at the thrown speed, 4, and loses 0.4 a tick. The tenth rise is 0.4 and the
    // eleventh about 0, which is why the top comes at tick 10. By tick 20 the spark has dropped
    // about 18 below it.
    const float rises[] = {4, 3.6f, 3.2f, 2.8f};
    for (float rise : rises) {
        app->p_DoParticles(1);
        EXPECT_NEAR(y - r[PT_Y], rise, 1e-4f);
        y = r[PT_Y];
    }
    int top = 4;
    for (int t = 5; t <= 20; ++t) {
        app->p_DoParticles(1);
        // Compare before the minimum below takes in the new height, or no tick would count as
        // higher.
        if (r[PT_Y] < y) top = t;
        y = std::fmin(y, r[PT_Y]);
    }
    EXPECT_EQ(top, 10);  // stops rising after ten ticks
    EXPECT_GT(r[PT_Y], y + 10);  // and falls faster and faster
    for (int t = 0; t < 40 && r[PT_KIND] != 0; ++t) app->p_DoParticles(1);
    EXPECT_EQ(r[PT_KIND], 0);  // faded out
}

TEST_F(ParticleTest, ParticlesAreDrawnWithTheirInkAndFade) {
    app->p_ResetParticles(250);
    // Angle 0 points up and 90 to the right, so speed 2 moves x from 50 to 52 and leaves y alone.
    app->p_ThrowParticle(50, 60, 1, 4, 90, 2);
    app->m_Particles[2500 + PT_LIFE] = 0.5f;
    app->p_CLS2D();
    app->p_DoParticles(0.5f);
    ASSERT_EQ(app->m_DrawCount, DRAW_STRIDE);
    const float* d = app->m_DrawList;
    EXPECT_EQ(d[DR_KIND], IMG_PARTS);
    EXPECT_NEAR(d[DR_X], 52, 1e-4f);
    EXPECT_NEAR(d[DR_Y], 60, 1e-4f);
    EXPECT_EQ(d[DR_ALPHA], 0.5f);
    EXPECT_EQ(d[DR_SX], 0.5f);
    EXPECT_NEAR(d[DR_RED], 25.5f, 1e-4f);
    EXPECT_NEAR(d[DR_GREEN], 255, 1e-4f);
    EXPECT_EQ(app->m_DrawRed, 255);  // the draw state is reset afterwards
}

TEST_F(ParticleTest, PaletteTable) {
    struct Case {
        int entry;
        // Entries outside 1 to 9 give the dark grey, 0.3 of 255.
        float r, g, b;
    } cases[] = {{1, 255, 25.5f, 25.5f}, {2, 255, 127.5f, 25.5f}, {3, 255, 255, 25.5f}, {4, 25.5f, 255, 25.5f},
                 {5, 25.5f, 255, 255},   {6, 25.5f, 25.5f, 255},  {7, 127.5f, 25.5f, 255}, {8, 255, 25.5f, 127.5f},
                 {9, 255, 255, 255},     {0, 76.5f, 76.5f, 76.5f}, {10, 76.5f, 76.5f, 76.5f}, {-3, 76.5f, 76.5f, 76.5f}};
    for (const Case& c : cases) {
        app->p_Ink(c.entry, 1);
        EXPECT_NEAR(app->m_DrawRed, c.r, 1e-3f) << c.entry;
        EXPECT_NEAR(app->m_DrawGreen, c.g, 1e-3f) << c.entry;
        EXPECT_NEAR(app->m_DrawBlue, c.b, 1e-3f) << c.entry;
    }
    // Twice full white would be 510.
    app->p_Ink(9, 2);
    EXPECT_EQ(app->m_DrawRed, 255);  // limited
}

TEST_F(ParticleTest, AnExplosionThrowsSeventeenAndABombSparks) {
    OpenRound(1);
    // Off the bomb's row and column.
    PlaceAt(1, 13, 7);
    app->p_ResetParticles(250);
    PutBomb(5, 5, 0, 0.2f);
    Play();
    int alive = 0;
    for (int i = 0; i <= 250; ++i) alive += app->m_Particles[i * PARTICLE_STRIDE + PT_KIND] > 0;
    // Seventeen come from the explosion; the bomb's own spark may add one.
    EXPECT_GE(alive, 17);
    EXPECT_LE(alive, 18);
}

}  // namespace
