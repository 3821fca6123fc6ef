// The start-up wiring: the one place that knows every module. It creates the
// program's host, fills every module's globals, makes the game object and the
// delegate that owns the renderer, the audio device and the input device.
// Everything else builds on host/ without reaching up: host/ is the layer
// below graphics/, audio/, input/ and game/, and game/ reaches the host only
// through the calls listed in game/game.h.
#pragma once
#include "host/app.h"
#include "host/glfw_game.h"

class gxtkGraphics;
class gxtkAudio;
class c_InputDevice;

// The program's host: the desktop host plus the entry point.
class BBGrelmGame : public BBGlfwGame {
public:
    // The start-up sequence: the platform, the host object, the globals and
    // the game, then the main loop (grelm_game.cpp).
    static int Main(int argc, char** argv);
};

// The one delegate: owns the renderer, the audio device and the input device,
// and turns each host call into the game's (game_delegate.cpp).
class c_GameDelegate : public BBGameDelegate {
public:
    gxtkGraphics* m_Graphics = nullptr;
    gxtkAudio* m_Audio = nullptr;
    c_InputDevice* m_Input = nullptr;

    c_GameDelegate* m_new() { return this; }
    ~c_GameDelegate() override;

    void StartGame() override;
    void SuspendGame() override;
    void ResumeGame() override;
    void UpdateGame() override;
    void RenderGame() override;
    void KeyEvent(int event, int data) override;
    void MouseEvent(int event, int data, float x, float y) override;
    void TouchEvent(int event, int data, float x, float y) override;
    void MotionEvent(int event, int data, float x, float y, float z) override;
    void DiscardGraphics() override;
    std::string debug() const override;
};

// The delegate, made when the application registers.
extern c_GameDelegate* bb_app__delegate;
// Makes the delegate and sets bb_app__delegate; registered with the host by
// bbInit.
BBGameDelegate* bbNewGameDelegate();

// Initialises the program's globals (framework and its delegate factory,
// devices, random seed, the game's module globals and credit text).
void bbInit();
// Creates and registers the application object.
void bbMain();
// Sets the memory policy that keeps staged loading within a frame.
void bbPrepareMemory();
