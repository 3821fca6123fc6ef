#include "host/app.h"

#include <algorithm>

#include "audio/sound_api.h"
#include "graphics/drawing.h"
#include "input/input_api.h"
#include "input/input_device.h"
#include "input/keycodes.h"

BBGame* bb_app__game = nullptr;
c_App* bb_app__app = nullptr;
c_GameDelegate* bb_app__delegate = nullptr;
int bb_app__updateRate = 0;
std::vector<c_AsyncEventSource*> bb_asyncevent__sources;
c_AsyncEventSource* bb_asyncevent__current = nullptr;

void bb_app_InitGlobals() {
    bb_app__app = nullptr;
    bb_app__delegate = nullptr;
    bb_app__game = BBGame::_game;
    bb_app__updateRate = 0;
    bb_asyncevent__sources.clear();
    bb_asyncevent__current = nullptr;
}

c_App* c_App::m_new() {
    if (bb_app__app) bbError(u"App has already been created");
    bb_app__app = this;
    bb_app__delegate = (new c_GameDelegate())->m_new();
    bb_app__game->SetDelegate(bb_app__delegate);
    return this;
}

int c_App::p_OnClose() { bb_app_EndApp(); }
int c_App::p_OnBack() { bb_app_EndApp(); }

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
    bb_app__app->p_OnCreate();
}

void c_GameDelegate::SuspendGame() {
    bb_app__app->p_OnSuspend();
    m_Audio->Suspend();
}

void c_GameDelegate::ResumeGame() {
    m_Audio->Resume();
    bb_app__app->p_OnResume();
}

void c_GameDelegate::UpdateGame() {
    m_Input->p_BeginUpdate();
    bb_app__app->p_OnUpdate();
    m_Input->p_EndUpdate();
}

// The application renders between the renderer's and the drawing API's
// frame brackets.
void c_GameDelegate::RenderGame() {
    int mode = m_Graphics->BeginRender();
    if (mode != RENDER_MODE_NONE) bb_graphics_BeginRender();
    if (mode != RENDER_MODE_LOADING) bb_app__app->p_OnRender();
    if (mode != RENDER_MODE_NONE) bb_graphics_EndRender();
    m_Graphics->EndRender();
}

void c_GameDelegate::KeyEvent(int event, int data) {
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

int bb_app_SetUpdateRate(int hertz) {
    bb_app__updateRate = hertz;
    bb_app__game->SetUpdateRate(hertz);
    return 0;
}

int bb_app_Millisecs() { return bb_app__game->Millisecs(); }

void bb_app_EndApp() { bbError(String()); }

int bb_app_SaveState(const String& state) { return bb_app__game->SaveState(state); }

String bb_app_LoadState() { return bb_app__game->LoadState(); }

void bb_asyncevent_AddAsyncEventSource(c_AsyncEventSource* source) {
    if (std::find(bb_asyncevent__sources.begin(), bb_asyncevent__sources.end(), source) ==
        bb_asyncevent__sources.end()) {
        bb_asyncevent__sources.push_back(source);
    }
}

void bb_asyncevent_RemoveAsyncEventSource(c_AsyncEventSource* source) {
    if (source == bb_asyncevent__current) bb_asyncevent__current = nullptr;
    auto it = std::find(bb_asyncevent__sources.begin(), bb_asyncevent__sources.end(), source);
    if (it != bb_asyncevent__sources.end()) bb_asyncevent__sources.erase(it);
}

int bb_asyncevent_UpdateAsyncEvents() {
    if (bb_asyncevent__current) return 0;
    size_t i = 0;
    while (i < bb_asyncevent__sources.size()) {
        bb_asyncevent__current = bb_asyncevent__sources[i];
        bb_asyncevent__current->p_UpdateAsyncEvents();
        if (bb_asyncevent__current) ++i;
    }
    bb_asyncevent__current = nullptr;
    return 0;
}
