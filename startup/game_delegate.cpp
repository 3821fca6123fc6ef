// The delegate between the host and the game: it creates the renderer, the
// audio device and the input device when the game starts and passes every
// host call on to them and to the application.
#include "audio/sound_api.h"
#include "graphics/drawing.h"
#include "host/keycodes.h"
#include "input/input_api.h"
#include "input/input_device.h"
#include "startup/startup.h"

c_GameDelegate* bb_app__delegate = nullptr;

// Makes the delegate only; its devices are created later, in StartGame.
BBGameDelegate* bbNewGameDelegate() {
    bb_app__delegate = (new c_GameDelegate())->m_new();
    return bb_app__delegate;
}

// Each global is cleared only if it still points to this delegate's own device, so a device
// installed by someone else stays in place. The comparisons come before the deletes, so no global
// is left pointing to a freed device.
c_GameDelegate::~c_GameDelegate() {
    if (bb_input_device == m_Input) bb_input_device = nullptr;
    delete m_Input;
    if (bb_audio_device == m_Audio) bb_audio_device = nullptr;
    delete m_Audio;
    if (bb_graphics_device == m_Graphics) bb_graphics_device = nullptr;
    if (bb_graphics_renderDevice == m_Graphics) bb_graphics_renderDevice = nullptr;
    delete m_Graphics;
}

void c_GameDelegate::StartGame() {
    m_Graphics = new gxtkGraphics();
    bb_graphics_SetGraphicsDevice(m_Graphics);
    bb_graphics_SetFont(nullptr, DEFAULT_FONT_FIRST_CHAR);
    m_Audio = new gxtkAudio();
    bb_audio_SetAudioDevice(m_Audio);
    m_Input = (new c_InputDevice())->m_new();
    bb_input_SetInputDevice(m_Input);
    // Comes last, so that the application finds all three devices in place.
    bb_app__app->p_OnCreate();
}

void c_GameDelegate::SuspendGame() {
    bb_app__app->p_OnSuspend();
    m_Audio->Suspend();
}

void c_GameDelegate::ResumeGame() {
    // The reverse of SuspendGame: audio is running again before the application is told.
    m_Audio->Resume();
    bb_app__app->p_OnResume();
}

void c_GameDelegate::UpdateGame() {
    // The polled joystick state must be in place before the application reads it, and p_EndUpdate
    // must follow the reading because it wipes the hits and characters.
    m_Input->p_BeginUpdate();
    bb_app__app->p_OnUpdate();
    m_Input->p_EndUpdate();
}

// The application renders between the renderer's and the drawing API's
// frame brackets.
void c_GameDelegate::RenderGame() {
    // RENDER_MODE_NONE still calls p_OnRender but without the drawing API's brackets;
    // RENDER_MODE_LOADING opens the brackets but leaves the application out. Other modes do both.
    int mode = m_Graphics->BeginRender();
    if (mode != RENDER_MODE_NONE) bb_graphics_BeginRender();
    if (mode != RENDER_MODE_LOADING) bb_app__app->p_OnRender();
    if (mode != RENDER_MODE_NONE) bb_graphics_EndRender();
    m_Graphics->EndRender();
}

void c_GameDelegate::KeyEvent(int event, int data) {
    // The device goes first, so p_OnClose and p_OnBack already find the key down. They run for
    // each KeyDown event, even a repeat that the device ignores.
    m_Input->p_KeyEvent(event, data);
    if (event == BBGameEvent::KeyDown) {
        if (data == KEY_CLOSE) bb_app__app->p_OnClose();
        if (data == KEY_BACK) bb_app__app->p_OnBack();
    }
}

void c_GameDelegate::MouseEvent(int event, int data, float x, float y) { m_Input->p_MouseEvent(event, data, x, y); }
void c_GameDelegate::TouchEvent(int event, int data, float x, float y) { m_Input->p_TouchEvent(event, data, x, y); }
void c_GameDelegate::MotionEvent(int event, int data, float x, float y, float z) {
    m_Input->p_MotionEvent(event, data, x, y, z);
}
void c_GameDelegate::DiscardGraphics() { m_Graphics->DiscardGraphics(); }

std::string c_GameDelegate::debug() const { return "c_GameDelegate"; }
