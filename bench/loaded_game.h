// A game on the headless host with its assets loaded, as every
// benchmark of a screen starts.
#pragma once
#include "game/game.h"
#include "startup/headless_host.h"

inline c_MyApp* StartLoadedGame(HeadlessHost& host) {
    c_MyApp* app = (new c_MyApp())->m_new();
    host.Start();
    host.Render();
    while (app->m_LoadStep != 0) {
        host.Tick();
        host.Render();
    }
    return app;
}
