// One round tick.
#include "game/arena/arena.h"

void c_MyApp::p_Game() {}
