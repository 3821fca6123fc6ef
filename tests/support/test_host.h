// A host for running the program headless inside a test: a HeadlessPlatform
// with a controllable clock and window, the real framework and delegate, and
// helpers to feed events and step the application tick by tick.
#pragma once
#include "host/app.h"
#include "startup/startup.h"
#include "host/headless_platform.h"

// Thrown by the test exit handler in place of ending the process.
struct TestExit {
    int code;
};

class TestHost : public BBGrelmGame {
public:
    static constexpr double TICK_SECONDS = 1.0 / 60.0;

    HeadlessPlatform platform;

    // Makes this the program's host and platform and initialises the globals
    // as the start-up sequence does.
    TestHost();
    ~TestHost() override;

    // Registers the application (its m_new must have been called by the test
    // or is called here for a bare c_App).
    void Register(c_App* app) { app->m_new(); }

    // Opens the first window at the given size and starts the game.
    void Start(int width = 640, int height = 480);
    // Advances the clock by one tick and runs one update, n times.
    void Tick(int n = 1);
    void Render() { RenderGame(); }

    void PressKey(int key) { KeyEvent(BBGameEvent::KeyDown, key); }
    void ReleaseKey(int key) { KeyEvent(BBGameEvent::KeyUp, key); }
    void TypeChar(int character) { KeyEvent(BBGameEvent::KeyChar, character); }
    void MoveMouse(float x, float y) { MouseEvent(BBGameEvent::MouseMove, -1, x, y); }
    void PressMouse(int button, float x, float y) { MouseEvent(BBGameEvent::MouseDown, button, x, y); }
    void ReleaseMouse(int button, float x, float y) { MouseEvent(BBGameEvent::MouseUp, button, x, y); }

    bool iconified() const { return _iconified; }
    double nextUpdate() const { return _nextUpdate; }
};

// True when an X display is available (./test starts Xvfb and sets DISPLAY).
bool HaveDisplay();
