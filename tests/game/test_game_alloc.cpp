// Replaying the draw list allocates nothing: this program replaces the global
// operator new with one that counts, and renders full frames of the game.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/game_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 5; ++frame) host.Render();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
