// Match screen: interlude.
#include "game/game.h"

void c_MyApp::p_Game_Fight_Activity() {}

