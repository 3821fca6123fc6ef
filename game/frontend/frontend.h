// Chief header of the front end: the title menu, the options box, the
// credits and the saved string of options, badges and highscores. Every file
// of game/frontend includes this.
//
// One file per concern:
//   title_menu.cpp      the title menu with its carousel, score lists and "Last Round"
//   options_box.cpp     the options box over the title or the pause panel
//   controls_screen.cpp the Controls screen inside the options box
//   credits_box.cpp     the credits box; credits_text.cpp its lines
//   saved_settings.cpp  the saved string's blocks and their check values
//   saved_blocks.cpp    finding the blocks of a saved string, damaged or not
#pragma once
#include "game/game.h"

// The saved string: the options and their check value, the badge flags in
// words and their sum, the Top and Last lists interleaved and their check
// value, each field followed by "|".
constexpr int BADGE_WORDS = 8;
constexpr int SAVED_FIELDS = 56;
static_assert(BADGE_WORDS * 32 == BADGE_FLAGS, "the badge words hold every flag");
static_assert(SAVED_FIELDS == OPT_COUNT + 1 + BADGE_WORDS + 1 + 2 * HISCORE_LIST + 1, "the saved string's fields");
