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

// Incremented each time SetGlfwWindow opens a window (a new OpenGL context).
extern int glfwGraphicsSeq;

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

    // Image decoding (pixels from stb_image, freed with free) and audio
    // decoding (PCM from malloc); none when the file cannot be read.
    virtual unsigned char* LoadImageData(const String& path, int* width, int* height, int* depth);
    virtual unsigned char* LoadAudioData(const String& path, int* length, int* channels, int* format,
                                         int* hertz);
    virtual void SetGlfwWindow(int width, int height, int red, int green, int blue, int alpha, int depth,
                               int stencil, bool fullscreen);
    virtual void Run();

    BBGlfwVideoMode* GetGlfwDesktopMode();
    std::vector<BBGlfwVideoMode> GetGlfwVideoModes();

    // Desktop key, mouse and joystick mapping.
    static int TransKey(int glfwKey);
    static int KeyToChar(int key);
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

// The program's host: adds only the entry point.
class BBGrelmGame : public BBGlfwGame {
public:
    static int Main(int argc, char** argv);
};

extern int bb_argc;
extern char** bb_argv;

// Initialises the program's globals (framework, devices, random seed, the
// game's module globals and credit text).
void bbInit();
// Creates and registers the application object.
void bbMain();
// Sets the memory policy that keeps staged loading within a frame.
void bbPrepareMemory();
