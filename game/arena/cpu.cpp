// The CPU player.
#include "game/arena/arena.h"

void c_MyApp::p_DoAI() {}

void c_MyApp::p_WanderTarget() {}
