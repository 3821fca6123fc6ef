// The game object: one application that holds every piece of game state.
#pragma once
#include "host/app.h"

class c_MyApp : public c_App {
public:
    c_MyApp* m_new() {
        c_App::m_new();
        return this;
    }
};

// Sets the game module's globals (part of the program's start-up).
void bb_Fuzebrix_InitGlobals();
