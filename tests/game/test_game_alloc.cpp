// Replaying the draw list allocates nothing: this program counts every
// operator new while full frames of the game are rendered.
#include "support/alloc_counter.h"
#include "tests/game/game_fixture.h"

namespace {

using ReplayTest = GameTest;

TEST_F(ReplayTest, RenderingAFullDrawListAllocatesNothing) {
    Start();
    FinishLoading();
    Step();
    app->p_CLS2D(0, 0, 0, 1);
    for (int i = 0; i < MAX_DRAW_RECORDS; ++i) {
        app->p_SetRot(float(i));
        if (i % 3 == 0) app->p_DrawImg(IMG_ITEMS, float(i % 640), float(i % 480), float(i % 33));
        if (i % 3 == 1) app->p_Rect(float(i % 640), 5, 10, 10);
        if (i % 3 == 2) app->p_Oval(float(i % 640), 50, 10, 20);
    }
    ASSERT_EQ(app->m_DrawCount, MAX_DRAW_RECORDS * DRAW_STRIDE);
    StartCountingAllocations();
    for (int frame = 0; frame < 5; ++frame) host.Render();
    EXPECT_EQ(StopCountingAllocations(), 0);
}

}  // namespace
