// Match screen: shop.
#include "game/game.h"

void c_MyApp::p_Game_Fight_Shop() {}

