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
    // A key held over a window change waits this long for its first repeat or
    // its release (window systems start repeating 0.25 to 1 s after the
    // press), then this long for each further one (they come 10 to 50 times a
    // second; the margin covers a slow frame between two event polls).
    static constexpr double HELD_OVER_FIRST_WAIT = 1.2;
    static constexpr double HELD_OVER_REPEAT_WAIT = 0.5;
    static constexpr double NOT_HELD_OVER = 0;  // a key's deadline when it is not held over
    // Sends the release of each key held over a window change whose hold has
    // lapsed (glfw_input.cpp); the loop calls it after every event poll.
    void ReleaseLapsedKeys();

    std::string debug() const override;

protected:
    // Keys held while the window is replaced stay down for the game: the new
    // window knows nothing of them and reports their auto-repeat as fresh
    // presses, which must not count as new hits (a held F11 would switch
    // back and forth). Each such key is released by its own release event,
    // or once no repeat has come for a while, in case it was let go while no
    // window of ours could hear it.
    void HoldOverKeys();
    void TimedUpdate();
    void TimedRender();

    bool _iconified;
    double _nextUpdate;
    double _updatePeriod;
    double _heldOverUntil[GLFW2_KEY_LAST + 1] = {};  // NOT_HELD_OVER, or when the hold lapses
};

extern int bb_argc;
extern char** bb_argv;
