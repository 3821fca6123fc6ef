// The headless host inside a test: the exit handler throws in place of ending
// the process, and helpers feed the host's key and mouse events.
#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/app.h"
#include "startup/headless_host.h"

// Thrown by the test exit handler in place of ending the process.
struct TestExit {
    int code;
};

class TestHost : public HeadlessHost {
public:
    TestHost();
    ~TestHost() override;

    // Registers the application (its m_new must have been called by the test
    // or is called here for a bare c_App).
    void Register(c_App* app) { app->m_new(); }

    void PressKey(int key) { KeyEvent(BBGameEvent::KeyDown, key); }
    void ReleaseKey(int key) { KeyEvent(BBGameEvent::KeyUp, key); }
    void TypeChar(int character) { KeyEvent(BBGameEvent::KeyChar, character); }
    void MoveMouse(float x, float y) { MouseEvent(BBGameEvent::MouseMove, -1, x, y); }
    void PressMouse(int button, float x, float y) { MouseEvent(BBGameEvent::MouseDown, button, x, y); }
    void ReleaseMouse(int button, float x, float y) { MouseEvent(BBGameEvent::MouseUp, button, x, y); }

    // Files are opened as the host does; the test host also notes which
    // thread opened each one.
    FILE* OpenFile(const String& path, const String& mode) override;
    // The threads that opened files whose path ends in `suffix`, in order.
    std::vector<std::thread::id> OpenersOf(const std::string& suffix);

    bool iconified() const { return _iconified; }
    double nextUpdate() const { return _nextUpdate; }

private:
    struct OpenedFile {
        std::string path;
        std::thread::id thread;
    };
    std::mutex m_OpenedLock;
    std::vector<OpenedFile> m_Opened;
};
