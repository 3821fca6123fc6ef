// Chief header of the game object's tick: its life (creation, start,
// suspend, resume) and the fixed order of one update, apart from the screens
// the update dispatches to.
//   update.cpp      one update: function keys, events, pointer, input locks,
//                   the current screen, the overlays, the loader, iCade
//   app_states.cpp  creation, start, suspend and resume, the integer draw
#pragma once
#include "game/game.h"
