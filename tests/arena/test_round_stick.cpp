// The on-screen stick overlay: anchor and pointer rings, the vector, the
// anchor following a pointer that runs away, joystick 0's digital ramps.
#include <array>
#include <cmath>
#include <vector>

#include "tests/support/round_fixture.h"

namespace {

class StickTest : public RoundTest {
protected:
    // Ovals of the stick's colour drawn this tick: centre x, y and radius.
    std::vector<std::array<float, 3>> Rings(float green) {
        std::vector<std::array<float, 3>> rings;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            if (r[DR_KIND] == DRAW_OVAL && r[DR_GREEN] == green) rings.push_back({r[DR_X], r[DR_Y], r[DR_SX]});
        }
        return rings;
    }
};

TEST_F(StickTest, PointerAnchorVectorAndRelease) {
    OpenRound(2);
    host.MoveMouse(200, 300);
    host.PressMouse(0, 200, 300);
    Play();
    auto rings = Rings(100);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0], (std::array<float, 3>{200, 300, 12}));
    EXPECT_EQ(rings[1], (std::array<float, 3>{200, 300, 8}));
    EXPECT_EQ(app->m_StickVX, 0);
    host.MoveMouse(236, 303);
    Play();
    EXPECT_FLOAT_EQ(app->m_StickVX, 0.5f);
    EXPECT_FLOAT_EQ(app->m_StickVY, 3.0f / 72);
    host.MoveMouse(204, 303);  // both below 0.1: no vector
    Play();
    EXPECT_EQ(app->m_StickVX, 0);
    EXPECT_EQ(app->m_StickVY, 0);
    host.MoveMouse(400, 300);  // far away: the anchor follows by 4 a tick
    Play();
    EXPECT_EQ(app->m_StickAnchorX, 204);
    Play();
    EXPECT_EQ(app->m_StickAnchorX, 208);
    EXPECT_EQ(app->m_StickVX, 1);  // limited
    host.ReleaseMouse(0, 400, 300);
    Play();
    EXPECT_EQ(app->m_StickAnchorX, -1);
    EXPECT_TRUE(Rings(100).empty());
}

TEST_F(StickTest, DigitalRampsShowInTheDebugOverlay) {
    OpenRound(2);
    bb_Fuzebrix_DebugMode = 1;
    HeadlessPlatform::Joystick& joy = host.platform.JoystickState(0);
    joy.present = true;
    joy.axes = {0, 0};
    joy.buttons.assign(32, 0);
    joy.buttons[8] = 1;  // d-pad left
    const float ramp[] = {-0.15f, -0.3f, -0.45f};
    for (float r : ramp) {
        Play();
        EXPECT_NEAR(app->m_StickVX, r, 1e-5f);
    }
    auto rings = Rings(180);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[1][0], 640 - 64 + 52 * -0.45f, 1e-3f);
    joy.buttons[8] = 0;
    Play();
    EXPECT_NEAR(app->m_StickVX, -0.25f, 1e-5f);  // eases back by 0.2 a tick
    Play(2);
    EXPECT_EQ(app->m_StickVX, 0);
    EXPECT_TRUE(Rings(180).empty());
    bb_Fuzebrix_DebugMode = 0;
}

}  // namespace
