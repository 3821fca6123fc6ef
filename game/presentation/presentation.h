// Chief header of the presentation layer: the deferred draw list and its
// replay at the window's scale, text, the numbered image and sound slots with
// their staged loading, and pointer buttons. Screens append records through
// the drawing helpers on the game object (game.h); only the files here and
// the tests read the records themselves.
//
// One file per concern:
//   draw_list.cpp       the drawing helpers that append records
//   screen.cpp          the render: fitting the virtual screen, the replay
//   arena_layer.cpp     the arena's still pictures kept in a texture between renders
//   text.cpp            bitmap text
//   assets.cpp          the slots and the staged loading
//   asset_prefetch.cpp  decoding the coming pictures ahead on a worker thread
//   buttons.cpp         pointer buttons and hit tests
#pragma once
#include "game/game.h"

// One record is DRAW_STRIDE floats; elements 8, 9, 13 and 14 are unused.
enum DrawField {
    DR_KIND = 0,    // image slot 0..99, DRAW_RECT or DRAW_OVAL
    DR_X = 1,       // handle x / left x / centre x
    DR_Y = 2,       // handle y / top y / centre y
    DR_ROT = 3,     // rotation in degrees (m_DrawRot)
    DR_SX = 4,      // scale x / width / x radius
    DR_SY = 5,      // scale y / height / y radius
    DR_FRAME = 6,   // frame number
    DR_ALPHA = 7,
    DR_RED = 10,
    DR_GREEN = 11,
    DR_BLUE = 12,
    DRAW_STRIDE = 15,
};
// Record kinds below the image slots. The rectangle's kind is the same number
// as NOT_GIVEN: a kind is never an optional argument, so the two never meet.
constexpr float DRAW_RECT = NOT_GIVEN;
constexpr float DRAW_OVAL = NOT_GIVEN + 1;
constexpr float DRAW_FIRST_SLOT = 0;  // kinds from here on are image slots
constexpr int DRAW_LIST_LAST_START = 37484;  // a record is appended only while the count is at most this
constexpr int MAX_DRAW_RECORDS = DRAW_LIST_LAST_START / DRAW_STRIDE + 1;
static_assert(MAX_DRAW_RECORDS == 2499, "draw list holds 2499 records");
static_assert(DRAW_LIST_FLOATS >= MAX_DRAW_RECORDS * DRAW_STRIDE, "the draw list holds its records");

// Fit modes of the virtual screen.
enum FitMode { FIT_WIDTH = 1, FIT_HEIGHT = 2 };

constexpr int LOAD_STEPS = 57;
