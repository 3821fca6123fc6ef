// Chief header of the arena: every file of the round includes this. It names
// the value predicates over cell codes; the tables themselves and the
// accessors p_Cell, p_Player and p_Profile are on the game object (game.h).
//
// One file per concern:
//   building.cpp   the arena builder, the player table, solidity, neighbourhoods
//   movement.cpp   reading a player's actions, moving, the on-screen stick
//   bombs.cpp      laying, the arena pass of bombs, blasts, flames and burning
//                  cells, p_BlowUp, the flame kill test, dying
//   items.cpp      item choice, pickup, limits, the powers
//   cpu.cpp        the CPU player ("Classic") and its wander target
//   cpu_sight.cpp, cpu_search.cpp, cpu_sharp.cpp
//                  the "Sharp" and "Expert" levels (chief header cpu_sharp.h)
//   particles.cpp  the particle pool
//   round.cpp      p_Game: one round tick in its order; the round clock,
//                  the end of the round, READY!
//   hud.cpp        the heads-up display
#pragma once
#include "game/game.h"

// Cell codes are stored as floats and compared exactly; every helper takes
// the code already converted to int by the caller (CodeOf).
constexpr int CodeOf(float layer) { return int(layer); }

// Block codes 1..99 (drawn from the theme's block frames).
constexpr bool IsBlock(int code) { return code > CELL_EMPTY && code < CELL_BLOCK_LIMIT; }
// Bomb, explosion centre, flame, burning cell: what the CPU player fears.
constexpr bool IsDanger(int code) { return code >= CELL_BOMB && code <= CELL_DANGER_LAST; }
// An item lying on the floor (drawn from the item frames).
constexpr bool IsItem(int code) { return code > CELL_ITEM_BASE && code < CELL_ITEM_LIMIT; }
// Item code k of an item cell, and the cell code of item k.
constexpr int ItemOf(int code) { return code - CELL_ITEM_BASE; }
constexpr int ItemCell(int item) { return CELL_ITEM_BASE + item; }

static_assert(IsItem(ItemCell(ITEM_EXTRA_BOMB)) && IsItem(ItemCell(ITEM_GHOST)), "item cells");
static_assert(!IsItem(CELL_ITEM_BASE) && !IsBlock(CELL_BOMB) && IsDanger(CELL_BURNING), "code classes");

// ---------------------------------------------------------------- the arena's tables
// The ten layers of a cell (CELL_STRIDE floats from p_Cell).
enum CellLayer {
    C_KIND = 0,    // cell code
    C_SLIDEX = 1,  // drawing offset in cells, eases to 0
    C_SLIDEY = 2,
    C_TAG = 3,     // bomb: owner's row base; flame: animation row; blast: random
    C_ANGLE = 4,   // flame rotation
    C_TIMER = 5,   // bomb fuse; flame life
    C_RATE = 6,    // bomb fuse decrement per tick
    C_RANGE = 7,   // blast range
    C_SPREAD = 8,  // ticks since the blast began
    C_UNDER = 9,   // what the cell becomes when its flame ends
};
static_assert(C_UNDER + 1 == CELL_STRIDE, "a cell is its ten layers");

// A player's special power (P_POWER), and the shield before its first hit.
enum Power { POWER_NONE = 0, POWER_PUSH = 1, POWER_DETONATE = 2, POWER_RAPID = 3, POWER_GHOST = 4 };
constexpr int SHIELD_UNUSED = 120;

// The neighbourhoods of p_GetMatrix: m_Near in keypad order, and the CPU
// view m_AIView of radius AI_VIEW_RADIUS.
enum NearCell { NEAR_UP_LEFT = 1, NEAR_UP = 2, NEAR_UP_RIGHT = 3, NEAR_LEFT = 4, NEAR_CENTRE = 5, NEAR_RIGHT = 6,
                NEAR_DOWN_LEFT = 7, NEAR_DOWN = 8, NEAR_DOWN_RIGHT = 9 };
constexpr int AI_VIEW_STRIDE = 10;   // entry (dy + 3) * 10 + (dx + 3)
constexpr int AI_VIEW_RADIUS = 3;
constexpr int AiViewIndex(int dx, int dy) { return (dy + AI_VIEW_RADIUS) * AI_VIEW_STRIDE + dx + AI_VIEW_RADIUS; }

// The particle pool: records of PARTICLE_STRIDE floats.
enum ParticleField {
    PT_KIND = 0,   // 0 free, 2 falls, other 1..9 fly straight
    PT_X = 1,
    PT_Y = 2,
    PT_VX = 3,
    PT_VY = 4,
    PT_ROT = 5,
    PT_SPIN = 6,
    PT_LIFE = 7,
    PT_COLOUR = 8,
    PT_FRAME = 9,
    PARTICLE_STRIDE = 10,
};
static_assert(PT_FRAME + 1 == PARTICLE_STRIDE, "a particle is its ten fields");

// ---------------------------------------------------------------- round
// Bombs, blasts and flames (game/arena/bombs.cpp).
constexpr float BOMB_FUSE = 79.0f;          // starting fuse of a bomb
constexpr float FLAME_LIFE = 79.0f;         // starting life of a flame or burning cell
constexpr float BOMB_FUSE_RATE = 0.5f;      // fuse decrement per tick
constexpr float FLAME_DECAY = 2.0f;         // life lost per tick by a flame or burning cell
constexpr float FLAME_KILLS_ABOVE = 20.0f;  // a flame kills while its life is above this
constexpr float CHAIN_FUSE = 2.0f;          // a bomb caught in a blast keeps at most this fuse
constexpr float SUDDEN_DEATH_RANGE = 6.0f;
constexpr int NOBODY = 0;                   // bomb tag of a bomb nobody owns (row 0)

// The round (round.cpp).
constexpr int ROUND_DECIDED_TICKS = 180;    // ticks with fewer than two alive before the round ends
constexpr float HUD_HEIGHT = 32.0f;         // free band at the top of the round screen
constexpr int PSTATE_LAST_DYING = 2;        // a dying countdown that reaches this ends (state 0)
constexpr float WALK_PHASES = float(CHARACTER_STEPS);  // walking animation phases (frames per facing)

// The round's player strip: one face per player of the match across the top,
// with the rounds won and the money beside each. Its faces stand as designed
// while they fit between the pause button and the clock; with more players
// faces, numbers, their offset and the spacing shrink together. Face j
// (from 0) stands at firstX + j * step, STRIP_Y; anything drawn beside a face
// scales its size and its distance from the face by `scale`.
constexpr float STRIP_Y = 24.0f;
constexpr float STRIP_FACE_SIZE = 0.75f;
constexpr float STRIP_TEXT_OFFSET = 24.0f;  // the numbers' x from the face's, at scale 1
// A human's label ("P1" .. "P7") on its dark backing, at text size `size`.
constexpr int HUMAN_LABEL_CHARS = 2;
constexpr float HUMAN_LABEL_PAD = 3.0f;
constexpr float HumanLabelWidth(float size) { return float(FONT_ADVANCE * HUMAN_LABEL_CHARS) * size + 2 * HUMAN_LABEL_PAD; }
constexpr float HumanLabelHeight(float size) { return float(FONT_LINE_HEIGHT) * size + 2 * HUMAN_LABEL_PAD; }
struct StripLayout {
    float firstX, step, scale;
};
StripLayout PlayerStripLayout(int players, float screenWidth, bool shopOn);
