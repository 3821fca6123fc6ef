// Match screen: pause.
#include "game/game.h"

void c_MyApp::p_InGame() {}

