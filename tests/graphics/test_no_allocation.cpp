// No allocation per draw call, per vertex or per frame: this program replaces
// the global operator new with one that counts, and renders whole frames of
// every kind of drawing through the delegate, headless (the OpenGL calls are
// the only part a headless frame leaves out, and they allocate nothing of
// ours).
#include "support/alloc_counter.h"
#include "tests/graphics/graphics_test_util.h"

namespace {

constexpr int LARGEST_FRAME_QUADS = 2499;

// Draws a bit of everything, and the largest frame of images the game records.
class BusyApp : public c_App {
public:
    c_Image* sheet = nullptr;
    int pixels[16] = {};
    BusyApp* m_new() {
        c_App::m_new();
        return this;
    }
    int p_OnRender() override {
        bb_graphics_Cls(10, 20, 30);
        for (int i = 0; i < LARGEST_FRAME_QUADS; ++i) {
            bb_graphics_DrawImage2(sheet, float(i % 50) * 12, float(i / 50) * 9, float(i % 360), 1.5f, 0.5f, i % 16);
        }
        bb_graphics_SetColor(200, 100, 50);
        bb_graphics_SetAlpha(0.5f);
        bb_graphics_DrawRect(1, 2, 3, 4);
        bb_graphics_DrawLine(0, 0, 100, 100);
        bb_graphics_DrawEllipse(200, 200, 150, 90);
        bb_graphics_DrawEllipse(20, 20, 3, 3);
        bb_graphics_SetBlend(BLEND_ADDITIVE);
        bb_graphics_SetScissor(10, 10, 100, 100);
        bb_graphics_PushMatrix();
        bb_graphics_Translate(5, 5);
        bb_graphics_Rotate(33);
        bb_graphics_Scale(2, 2);
        bb_graphics_DrawImage(sheet, 0, 0, 3);
        bb_graphics_PopMatrix();
        const float poly[] = {0, 0, 10, 0, 12, 8, 5, 12, -2, 8, -1, 3};
        bb_graphics_renderDevice->DrawPoly(poly, 12);
        const float textured[] = {0, 0, 0, 0, 16, 0, 16, 0, 16, 16, 16, 16};
        bb_graphics_renderDevice->DrawPoly2(textured, 12, sheet->m_Surface, 16, 0);
        bb_graphics_renderDevice->DrawPoint(3, 3);
        bb_graphics_ReadPixels(pixels, 16, 0, 0, 4, 4, 0, 0);
        bb_graphics_renderDevice->WritePixels2(sheet->m_Surface, pixels, 16, 0, 0, 4, 4, 0, 4);
        return 0;
    }
};

TEST(NoAllocation, WholeFramesThroughTheDelegateAllocateNothing) {
    TestHost host;
    TempDir dir;
    BusyApp* app = (new BusyApp())->m_new();
    host.Start();
    WriteTestPng(dir.File("sheet.png"), 64, 64, 4, std::vector<unsigned char>(64 * 64 * 4, 128));
    app->sheet = bb_graphics_LoadImage2(dir.Path("sheet.png"), 16, 16, 16, IMAGE_MIDHANDLE);
    ASSERT_NE(app->sheet, nullptr);
    host.Render();  // warm-up
    long long drawCalls = bb_app__delegate->m_Graphics->m_DrawCalls;
    StartCountingAllocations();
    for (int frame = 0; frame < 3; ++frame) host.Render();
    EXPECT_EQ(StopCountingAllocations(), 0);
    EXPECT_GT(bb_app__delegate->m_Graphics->m_DrawCalls, drawCalls);  // the frames did draw
    delete app->sheet;
    delete app;
}

TEST(NoAllocation, TheCounterSeesAllocations) {
    StartCountingAllocations();
    c_Image* image = new c_Image();
    EXPECT_EQ(StopCountingAllocations(), 1);
    delete image;
}

}  // namespace
