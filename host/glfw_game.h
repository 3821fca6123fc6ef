// The desktop host: the window, the fixed-rate main loop and the mapping of
// window-system events into host events. It reaches the window system only
// through the Platform (platform.h).
#pragma once
#include <vector>

#include "host/bbgame.h"
#include "host/platform.h"

class BBGlfwVideoMode : public bbObject {
public:
    BBGlfwVideoMode(int w, int h, int r, int g, int b)
        : width(w), height(h), redBits(r), greenBits(g), blueBits(b) {}
    int width, height, redBits, greenBits, blueBits;
};

class BBGlfwGame : public BBGame, public PlatformListener {
public:
    BBGlfwGame();
    ~BBGlfwGame() override;

    static BBGlfwGame* _glfwGame;

    void SetUpdateRate(int hertz) override;
    int Millisecs() override;
    bool PollJoystick(int port, float* joyx, float* joyy, float* joyz, bool* buttons) override;
    void OpenUrl(const String& url) override;
    void SetMouseVisible(bool visible) override;
    String PathToFilePath(const String& path) override;

    virtual void SetGlfwWindow(int width, int height, int red, int green, int blue, int alpha, int depth,
                               int stencil, bool fullscreen);
    virtual void Run();

    BBGlfwVideoMode* GetGlfwDesktopMode();
    std::vector<BBGlfwVideoMode> GetGlfwVideoModes();

    // Desktop key, mouse and joystick callbacks (glfw_input.cpp).
    void OnKey(int key, int action) override;
    void OnChar(int character, int action) override;
    void OnMouseButton(int button, int action) override;
    void OnMousePos(int x, int y) override;
    bool OnWindowClose() override;

    std::string debug() const override;

protected:
    bool _iconified;
    double _nextUpdate;
    double _updatePeriod;
};

extern int bb_argc;
extern char** bb_argv;
