#include "game/game.h"

void bb_Fuzebrix_InitGlobals() {}
