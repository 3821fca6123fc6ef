// The score of the human players' play.
#include "game/game.h"

void c_MyApp::p_AddScore(int event, int row) {}

void c_MyApp::p_DrawScore() {}
