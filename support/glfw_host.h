// The real host on the GLFW platform inside a test or benchmark process:
// GLFW started, the host object made and the program's globals initialised,
// as the entry point does; everything undone again on destruction.
#pragma once
#include "startup/startup.h"

class GlfwHost {
public:
    GlfwHost();
    ~GlfwHost();
    GlfwHost(const GlfwHost&) = delete;
    GlfwHost& operator=(const GlfwHost&) = delete;

    bool ok() const { return m_ok; }             // GLFW started (there is a display)
    Platform* platform() const { return m_platform; }
    BBGrelmGame* game() const { return m_game; }
    // Opens a window of this size, as the host's first window.
    void Open(int width, int height) { m_game->SetGlfwWindow(width, height, 8, 8, 8, 0, 0, 0, false); }

private:
    Platform* m_platform = nullptr;
    BBGrelmGame* m_game = nullptr;
    bool m_ok = false;
};

// True when an X display is available (./test starts Xvfb and sets DISPLAY).
bool HaveDisplay();
