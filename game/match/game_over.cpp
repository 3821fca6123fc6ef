// Match screen: game_over.
#include "game/game.h"

void c_MyApp::p_GameOver() {}

