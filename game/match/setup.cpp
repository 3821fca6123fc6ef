// Match screen: setup.
#include "game/game.h"

void c_MyApp::p_Game_Fight_Load() {}

void c_MyApp::p_Game_Fight_Setup() {}

