// How players are drawn: walking frames, the dying spin with its trail and
// its 58 ticks, the ghost overlay and the shield bubble with its countdown.
#include <vector>

#include "tests/support/round_fixture.h"

namespace {

class PlayerDrawTest : public RoundTest {
protected:
    std::vector<const float*> Records(int slot, float frameFrom, float frameTo) {
        std::vector<const float*> found;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            if (r[DR_KIND] == float(slot) && r[DR_FRAME] >= frameFrom && r[DR_FRAME] <= frameTo) found.push_back(r);
        }
        return found;
    }
    int LiveParticles() {
        int n = 0;
        for (int i = 0; i <= app->m_ParticleTop; ++i) n += app->m_Particles[i * PARTICLE_STRIDE + PT_KIND] > 0;
        return n;
    }
};

TEST_F(PlayerDrawTest, WalkingFramesFollowFacingAndPhase) {
    OpenRound(2);
    PlaceAt(1, 3, 3);
    host.PressKey(KEY_DOWN);
    Play(8);  // phase 8 * 0.15 = 1.2
    const float* p = Player(1);
    const auto drawn = Records(IMG_CHR_BASE + 1, 0, 15);
    ASSERT_FALSE(drawn.empty());
    const float* r = drawn.front();  // the strip's face comes later, with the HUD
    EXPECT_EQ(r[DR_FRAME], DIR_DOWN * 4 + 1);
    EXPECT_FLOAT_EQ(r[DR_X], app->p_CellX(p[P_CELLX] + p[P_OFFX]));
    EXPECT_FLOAT_EQ(r[DR_Y], app->p_CellY(p[P_CELLY] + p[P_OFFY]));
    EXPECT_FLOAT_EQ(r[DR_SX], app->m_ImgScale);
    EXPECT_EQ(p[P_SCREENX], r[DR_X]);
    EXPECT_EQ(p[P_SCREENY], r[DR_Y]);
}

TEST_F(PlayerDrawTest, DyingSpinsShrinksTrailsAndEndsAfter58Ticks) {
    OpenRound(3);
    for (int row = 1; row <= 3; ++row) PlaceAt(row, 1 + 4 * row, 3);
    Player(3)[P_STATE] = PSTATE_DYING;
    app->p_ResetParticles(250);
    Play();
    EXPECT_EQ(Player(3)[P_STATE], 59);
    const auto drawn = Records(IMG_CHR_BASE + 3, 0, 15);
    ASSERT_FALSE(drawn.empty());
    const float* r = drawn.front();
    EXPECT_FLOAT_EQ(r[DR_ROT], -16.0f * 59);
    EXPECT_FLOAT_EQ(r[DR_SX], 59.0f / 90 + app->m_CellSize / 48);
    EXPECT_EQ(LiveParticles(), 1);
    int ticks = 1;
    while (Player(3)[P_STATE] != PSTATE_OUT && ticks < 100) {
        Play();
        ++ticks;
    }
    EXPECT_EQ(ticks, 58);
    EXPECT_GE(LiveParticles(), 20);  // one a tick, each living 24 to 44 ticks
}

TEST_F(PlayerDrawTest, GhostOverlayAndShieldBubble) {
    OpenRound(2);
    PlaceAt(1, 3, 3);
    Player(1)[P_POWER] = POWER_GHOST;
    Player(1)[P_SHIELD] = SHIELD_UNUSED;
    Play();
    auto ghost = Records(IMG_ITEMS, FRAME_GHOST_FIRST, FRAME_GHOST_FIRST + 2);
    ASSERT_EQ(ghost.size(), 1u);
    EXPECT_FLOAT_EQ(ghost[0][DR_ALPHA], 0.4f);
    auto bubble = Records(IMG_ITEMS, FRAME_SHIELD, FRAME_SHIELD);
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_FLOAT_EQ(bubble[0][DR_ALPHA], 0.3f);
    EXPECT_FLOAT_EQ(bubble[0][DR_SX], app->m_CellSize / 24);
    EXPECT_EQ(Player(1)[P_SHIELD], SHIELD_UNUSED);  // held: no countdown
    // A running shield blinks at 0.6 and counts down 2 a tick until it is gone.
    Player(1)[P_SHIELD] = 119;
    int shown = 0, ticks = 0;
    while (Player(1)[P_SHIELD] > 0 && ticks < 100) {
        Play();
        ++ticks;
        for (const float* r : Records(IMG_ITEMS, FRAME_SHIELD, FRAME_SHIELD)) {
            EXPECT_FLOAT_EQ(r[DR_ALPHA], 0.6f);
            ++shown;
        }
    }
    EXPECT_EQ(ticks, 60);  // 59 ticks of 2 leave 1, cleared on the next
    EXPECT_GT(shown, 20);
    EXPECT_LT(shown, 40);
}

}  // namespace
