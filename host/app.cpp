/*
 * Links application code to the host object through free functions and globals, and runs the list
 * of asynchronous event sources. Start-up order matters: bb_app_InitGlobals copies BBGame::_game,
 * so the host must exist by then, and it clears the delegate factory, which must therefore be
 * registered afterwards and before c_App::m_new calls it. From then on most calls simply pass to
 * bb_app__game.
 */
#include "host/app.h"

#include <algorithm>

#include "host/glfw_game.h"

BBGame* bb_app__game = nullptr;
c_App* bb_app__app = nullptr;
int bb_app__updateRate = 0;
std::vector<c_AsyncEventSource*> bb_asyncevent__sources;
c_AsyncEventSource* bb_asyncevent__current = nullptr;

namespace {
BBGameDelegateFactory delegateFactory = nullptr;
}  // namespace

void bb_app_InitGlobals() {
    bb_app__app = nullptr;
    delegateFactory = nullptr;
    bb_app__game = BBGame::_game;
    bb_app__updateRate = 0;
    bb_asyncevent__sources.clear();
    bb_asyncevent__current = nullptr;
}

c_App* c_App::m_new() {
    if (bb_app__app) bbError(u"App has already been created");
    bb_app__app = this;
    bb_app__game->SetDelegate(delegateFactory());
    return this;
}

void bb_app_SetDelegateFactory(BBGameDelegateFactory factory) { delegateFactory = factory; }

// Neither handler returns a value because bb_app_EndApp is declared noreturn.
int c_App::p_OnClose() { bb_app_EndApp(); }
int c_App::p_OnBack() { bb_app_EndApp(); }

int bb_app_SetUpdateRate(int hertz) {
    bb_app__updateRate = hertz;
    bb_app__game->SetUpdateRate(hertz);
    return 0;
}

int bb_app_Millisecs() { return bb_app__game->Millisecs(); }

void bb_app_EndApp() { bbError(String()); }

void bb_app_SetWindow(int width, int height, int redBits, int greenBits, int blueBits, bool fullscreen) {
    // Only a GLFW host can re-open its window; with none present the request is dropped silently.
    if (BBGlfwGame* host = BBGlfwGame::_glfwGame) {
        host->SetGlfwWindow(width, height, redBits, greenBits, blueBits, 0, 0, 0, fullscreen);
    }
}

int bb_app_SaveState(const String& state) { return bb_app__game->SaveState(state); }

String bb_app_LoadState() { return bb_app__game->LoadState(); }

void bb_asyncevent_AddAsyncEventSource(c_AsyncEventSource* source) {
    if (std::find(bb_asyncevent__sources.begin(), bb_asyncevent__sources.end(), source) ==
        bb_asyncevent__sources.end()) {
        bb_asyncevent__sources.push_back(source);
    }
}

void bb_asyncevent_RemoveAsyncEventSource(c_AsyncEventSource* source) {
    // The cleared pointer tells the running pump that its present slot now holds a different
    // source.
    if (source == bb_asyncevent__current) bb_asyncevent__current = nullptr;
    auto it = std::find(bb_asyncevent__sources.begin(), bb_asyncevent__sources.end(), source);
    if (it != bb_asyncevent__sources.end()) bb_asyncevent__sources.erase(it);
}

int bb_asyncevent_UpdateAsyncEvents() {
    // A source that calls the pump from its own update gets 0 at once instead of starting a nested
    // pass.
    if (bb_asyncevent__current) return 0;
    size_t i = 0;
    while (i < bb_asyncevent__sources.size()) {
        bb_asyncevent__current = bb_asyncevent__sources[i];
        bb_asyncevent__current->p_UpdateAsyncEvents();
        // Advance only if the source is still registered. With sources A, B, C, when A removes
        // itself at index 0, B slides into index 0 and i must stay there or B would miss this
        // pass.
        if (bb_asyncevent__current) ++i;
    }
    bb_asyncevent__current = nullptr;
    return 0;
}
