// A platform without a display: a window that exists only as flags, a clock
// that moves only when told to (or when the program sleeps), and events that
// the owner queues and that are delivered at the next PollEvents or
// WaitEvents, as the window system would. Used by tests and benchmarks.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/platform.h"

class HeadlessPlatform : public Platform {
public:
    struct Joystick {
        bool present = false;
        std::vector<float> axes;
        std::vector<unsigned char> buttons;
    };

    HeadlessPlatform();

    // --- test controls ---
    void SetTime(double seconds) { m_time = seconds; }
    void Advance(double seconds) { m_time += seconds; }
    void SetActive(bool active) { m_active = active; }
    void SetIconified(bool iconified) { m_iconified = iconified; }
    void SetWindowSize(int width, int height) { m_width = width; m_height = height; }
    void SetDesktopMode(int width, int height) { m_desktop.width = width; m_desktop.height = height; }
    void SetKeyPressed(int glfwKey, bool pressed);
    void SetMousePos(int x, int y) { m_mouseX = x; m_mouseY = y; }
    void SetFailInit(bool fail) { m_failInit = fail; }
    Joystick& JoystickState(int port) { return m_joysticks[port]; }

    // Queued events, delivered by the next PollEvents or WaitEvents.
    void QueueKey(int glfwKey, int action);
    void QueueChar(int character);
    void QueueMouseButton(int button, int action);
    void QueueMousePos(int x, int y);
    void QueueClose();
    void QueueCallback(std::function<void()> event);

    // Called by WaitEvents when nothing is queued; a test drives a waiting
    // loop from here. Without it, a WaitEvents with nothing queued closes the
    // window, so that a loop can never block a test. Sleep only moves the clock.
    std::function<void(HeadlessPlatform&)> onIdle;

    // Counters a test can read.
    int openCount = 0, closeCount = 0, swapCount = 0, pollCount = 0, waitCount = 0, sleepCount = 0;
    double sleptSeconds = 0;
    bool lastOpenFullscreen = false;
    int lastOpenWidth = 0, lastOpenHeight = 0;
    std::string title;
    int windowX = 0, windowY = 0;
    std::vector<std::vector<std::string>> spawned;

    // --- Platform ---
    bool Init() override;
    void Terminate() override {}
    void SetListener(PlatformListener* listener) override { m_listener = listener; }
    double GetTime() override { return m_time; }
    void Sleep(double seconds) override;
    bool OpenWindow(int width, int height, int redBits, int greenBits, int blueBits, int alphaBits,
                    int depthBits, int stencilBits, bool fullscreen) override;
    void CloseWindow() override;
    void SetWindowPos(int x, int y) override { windowX = x; windowY = y; }
    void SetWindowTitle(const char* utf8Title) override { title = utf8Title; }
    bool WindowOpen() override { return m_open; }
    bool WindowActive() override { return m_open && m_active; }
    bool WindowIconified() override { return m_open && m_iconified; }
    void GetWindowSize(int* width, int* height) override;
    void SwapBuffers() override { ++swapCount; }
    bool HasGLContext() override { return false; }
    void PollEvents() override;
    void WaitEvents() override;
    PlatformVideoMode GetDesktopMode() override { return m_desktop; }
    int GetVideoModes(PlatformVideoMode* modes, int maxCount) override;
    bool KeyPressed(int glfwKey) override;
    void GetMousePos(int* x, int* y) override { *x = m_mouseX; *y = m_mouseY; }
    void SetMouseCursorVisible(bool visible) override { cursorVisible = visible; }
    bool JoystickPresent(int port) override;
    int JoystickAxes(int port, float* axes, int maxAxes) override;
    int JoystickButtons(int port, unsigned char* buttons, int maxButtons) override;
    bool Spawn(const char* const* argv) override;

    bool cursorVisible = true;

private:
    bool Deliver();

    PlatformListener* m_listener = nullptr;
    double m_time = 0;
    bool m_open = false, m_active = true, m_iconified = false, m_failInit = false;
    int m_width = 640, m_height = 480, m_mouseX = 0, m_mouseY = 0;
    PlatformVideoMode m_desktop{1280, 1024, 8, 8, 8};
    bool m_keys[GLFW2_KEY_LAST + 1] = {};
    Joystick m_joysticks[PLATFORM_JOYSTICKS];
    std::vector<std::function<void()>> m_queue;
};
