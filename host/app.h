// The layer between the host and the game: the delegate interface the host
// calls, the application base class, the free functions through which the
// application reaches the host, and the asynchronous event pump. The
// delegate itself, which owns the devices, is start-up wiring (startup/): it
// registers the factory that makes it, so that the host never calls up.
#pragma once
#include <vector>

#include "host/bbgame.h"

class BBGameDelegate : public bbObject {
public:
    virtual void StartGame() {}
    virtual void SuspendGame() {}
    virtual void ResumeGame() {}
    virtual void UpdateGame() {}
    virtual void RenderGame() {}
    virtual void KeyEvent(int, int) {}
    virtual void MouseEvent(int, int, float, float) {}
    virtual void TouchEvent(int, int, float, float) {}
    virtual void MotionEvent(int, int, float, float, float) {}
    virtual void DiscardGraphics() {}
};

// The application base class; the game's c_MyApp derives from it.
class c_App : public bbObject {
public:
    // Registers this object as the application and creates the delegate.
    c_App* m_new();
    virtual int p_OnCreate() { return 0; }
    virtual int p_OnSuspend() { return 0; }
    virtual int p_OnResume() { return 0; }
    virtual int p_OnUpdate() { return 0; }
    virtual int p_OnRender() { return 0; }
    int p_OnLoading() { return 0; }
    int p_OnClose();
    int p_OnBack();
};

extern BBGame* bb_app__game;
extern c_App* bb_app__app;
extern int bb_app__updateRate;

// Makes the one delegate when the application registers (c_App::m_new). The
// start-up wiring sets it before any application is created.
using BBGameDelegateFactory = BBGameDelegate* (*)();
void bb_app_SetDelegateFactory(BBGameDelegateFactory factory);

int bb_app_SetUpdateRate(int hertz);
int bb_app_Millisecs();
// Ends the program at once with exit code 0, saving and closing nothing.
[[noreturn]] void bb_app_EndApp();
// Re-opens the window (a new OpenGL context) at this size and colour depth,
// windowed and centred or full screen.
void bb_app_SetWindow(int width, int height, int redBits, int greenBits, int blueBits, bool fullscreen);
int bb_app_SaveState(const String& state);
String bb_app_LoadState();

// Sources of asynchronous events; the game uses none, the pump runs anyway.
class c_AsyncEventSource {
public:
    virtual ~c_AsyncEventSource() {}
    virtual void p_UpdateAsyncEvents() = 0;
};

extern std::vector<c_AsyncEventSource*> bb_asyncevent__sources;
extern c_AsyncEventSource* bb_asyncevent__current;

void bb_asyncevent_AddAsyncEventSource(c_AsyncEventSource* source);
// Removing the source being updated clears bb_asyncevent__current.
void bb_asyncevent_RemoveAsyncEventSource(c_AsyncEventSource* source);
int bb_asyncevent_UpdateAsyncEvents();

// Clears the framework's globals, the delegate factory too (part of bbInit).
void bb_app_InitGlobals();
