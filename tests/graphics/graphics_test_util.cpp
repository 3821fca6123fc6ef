/*
 * Puts a gxtkGraphics renderer in place as the drawing API's device, on a real GLFW window or on
 * the headless host, and keeps a frame open while a test runs. The device is installed first, then
 * the frame is begun on the renderer and on the API. Tear-down goes the other way: end the frame,
 * delete the renderer, then let bb_graphics_InitGlobals drop the pointer to it. The helpers make
 * pictures of solid columns, write them as PNG files and read window pixels back for comparison.
 */
#include "tests/graphics/graphics_test_util.h"

#include <GL/gl.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "support/process.h"

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void WriteTestPng(const std::string& path, int width, int height, int components,
                  const std::vector<unsigned char>& bytes) {
    // ASSERT leaves just this function, so the calling test runs on after a failure. The length is
    // checked first because stb reads height rows of width * components bytes.
    ASSERT_EQ(bytes.size(), size_t(width) * height * components);
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, components, bytes.data(), width * components), 0) << path;
}

std::vector<unsigned char> ColumnsRgba(int width, int height, const std::vector<Rgb>& colours) {
    std::vector<unsigned char> bytes;
    // Needs at least one colour and a width that is a multiple of their number: 8 pixels and 2
    // colours give cells of 4, so x = 7 picks index 1.
    int cell = width / int(colours.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb& c = colours[size_t(x / cell)];
            bytes.insert(bytes.end(), {(unsigned char)c.r, (unsigned char)c.g, (unsigned char)c.b, 255});
        }
    }
    return bytes;
}

TempDir::TempDir() : m_path(MakeTempDir()) {}
TempDir::~TempDir() {
    // With an error_code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void GLWindowTest::SetUp() {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    host.reset(new GlfwHost());
    ASSERT_TRUE(host->ok());
    game = host->game();
    OpenWindow();
    g = new gxtkGraphics();
    bb_graphics_SetGraphicsDevice(g);
    BeginFrame();
}

void GLWindowTest::TearDown() {
    // TearDown also runs after SetUp has skipped for want of a display, and then there is no host
    // or renderer to undo.
    if (!host) return;
    bb_graphics_EndRender();
    delete g;
    bb_graphics_InitGlobals();  // drops the device and the context's default font
    host.reset();
}

void GLWindowTest::OpenWindow() { game->SetGlfwWindow(WIDTH, HEIGHT, 8, 8, 8, 0, 0, 0, false); }

void GLWindowTest::BeginFrame() {
    g->BeginRender();
    bb_graphics_BeginRender();
    bb_graphics_Cls(0, 0, 0);
}

Rgb GLWindowTest::Pixel(int x, int y) {
    // Quads still waiting in the batch are not in the framebuffer yet.
    g->Flush();
    unsigned char px[4] = {};
    // OpenGL counts rows from the bottom, so y = 0 reads row 239.
    glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return Rgb{px[0], px[1], px[2]};
}

void GLWindowTest::ExpectPixels(const std::vector<Probe>& probes) {
    for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
}

void HeadlessGraphicsTest::SetUp() {
    host.SetGlfwWindow(640, 480, 8, 8, 8, 0, 0, 0, false);
    UseRenderer(new gxtkGraphics());
}

// Takes ownership of renderer. The frame is ended before the old renderer goes, and on the first
// call g is null, which delete accepts.
void HeadlessGraphicsTest::UseRenderer(gxtkGraphics* renderer) {
    bb_graphics_EndRender();
    delete g;
    g = renderer;
    bb_graphics_SetGraphicsDevice(g);
    g->BeginRender();
    bb_graphics_BeginRender();
}

void HeadlessGraphicsTest::TearDown() {
    bb_graphics_EndRender();
    delete g;
    bb_graphics_InitGlobals();
}
