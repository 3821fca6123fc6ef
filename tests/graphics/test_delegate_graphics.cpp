// The delegate's part in graphics: it creates the renderer and the default
// font when the game starts and brackets every render with both frames.
#include "tests/graphics/graphics_test_util.h"

namespace {

class DrawingApp : public c_App {
public:
    int renders = 0;
    bool sawRenderDevice = false;
    float alphaSeen = -1;
    DrawingApp* m_new() {
        c_App::m_new();
        return this;
    }
    int p_OnCreate() override {
        createdWithDevice = bb_graphics_device != nullptr;
        return 0;
    }
    int p_OnRender() override {
        ++renders;
        sawRenderDevice = bb_graphics_renderDevice == bb_graphics_device && bb_graphics_device;
        alphaSeen = bb_graphics_context->m_Alpha;
        bb_graphics_SetAlpha(0.25f);
        bb_graphics_DrawRect(0, 0, 10, 10);
        return 0;
    }
    bool createdWithDevice = false;
};

TEST(DelegateGraphics, StartCreatesTheRendererBeforeTheAppAndRenderBracketsTheFrame) {
    TestHost host;
    DrawingApp* app = (new DrawingApp())->m_new();
    host.Start();
    gxtkGraphics* renderer = bb_app__delegate->m_Graphics;
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(bb_graphics_device, renderer);
    EXPECT_TRUE(app->createdWithDevice);
    EXPECT_EQ(bb_graphics_context->m_FirstChar, 32);  // default font asked for (no file here)
    for (int i = 0; i < 2; ++i) {
        int swaps = host.platform.swapCount;
        host.Render();
        EXPECT_TRUE(app->sawRenderDevice);
        EXPECT_EQ(app->alphaSeen, 1.0f);  // every frame starts opaque
        EXPECT_EQ(bb_graphics_renderDevice, nullptr);
        EXPECT_EQ(renderer->m_PrimCount, 0);  // flushed at the end of the frame
        EXPECT_EQ(host.platform.swapCount, swaps + 1);
    }
    EXPECT_EQ(renderer->m_DrawCalls, 2);
    delete bb_app__delegate;
    bb_app__delegate = nullptr;
    EXPECT_EQ(bb_graphics_device, nullptr);
    delete app;
}

TEST(DelegateGraphics, DrawingOutsideRenderDoesNothing) {
    TestHost host;
    DrawingApp* app = (new DrawingApp())->m_new();
    host.Start();
    bb_graphics_DrawRect(0, 0, 5, 5);
    EXPECT_EQ(bb_app__delegate->m_Graphics->m_PrimCount, 0);
    delete app;
}

}  // namespace
