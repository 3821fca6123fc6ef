// Shared set-up of the graphics tests: a real GLFW window with a renderer
// whose pixels are read back, a headless host with a renderer, and pictures
// written by the tests themselves.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/drawing.h"
#include "graphics/surface.h"
#include "support/glfw_host.h"
#include "tests/support/test_host.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
// True when every channel is within `tolerance`.
bool Near(const Rgb& a, const Rgb& b, int tolerance);

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE_RGB{255, 255, 255};
constexpr Rgb RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb BLUE{0, 0, 255};

// Writes a PNG of `components` bytes per pixel (rows top first).
void WriteTestPng(const std::string& path, int width, int height, int components,
                  const std::vector<unsigned char>& bytes);
// An RGBA picture of solid cells: cell i of `count` equal columns gets colours[i].
std::vector<unsigned char> ColumnsRgba(int width, int height, const std::vector<Rgb>& colours);

// A fresh temporary directory, removed again with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // The same path as the program's text, for the loading functions.
    String Path(const std::string& name) const { return bbFromUtf8(File(name)); }

private:
    std::string m_path;
};

// A window pixel and the colour it should have.
struct Probe {
    int x, y;
    Rgb expected;
};

// A real window (GLFW under Xvfb) of WIDTH x HEIGHT, the renderer installed as
// the drawing API's device, and a frame begun on both.
class GLWindowTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 240;

    std::unique_ptr<GlfwHost> host;
    BBGrelmGame* game = nullptr;
    gxtkGraphics* g = nullptr;
    TempDir dir;

    void SetUp() override;
    void TearDown() override;
    void OpenWindow();
    void BeginFrame();
    // The window pixel at (x, y), origin top left, after a flush.
    Rgb Pixel(int x, int y);
    void ExpectPixels(const std::vector<Probe>& probes);
};

// The headless host with a renderer as the drawing API's device, in a frame.
class HeadlessGraphicsTest : public ::testing::Test {
protected:
    TestHost host;
    gxtkGraphics* g = nullptr;
    TempDir dir;

    void SetUp() override;
    void TearDown() override;
    void UseRenderer(gxtkGraphics* renderer);
};
