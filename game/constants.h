// Every stride, field, code, state, slot and option index of the game's
// tables, named once. The tables themselves are fields of c_MyApp (game.h).
// The layouts the picture and sound generators and the data tests share
// (slots, pictures, frames, items) are in game/layout/.
#pragma once
#include "game/layout/items.h"
#include "game/layout/pictures.h"
#include "game/layout/sounds.h"
#include "game/options.h"

// ---------------------------------------------------------------- general
constexpr float NOT_GIVEN = -3717.0f;  // an optional argument left out; a touch point that is up
constexpr int TICKS_PER_SECOND = 60;
constexpr int SUSPENDED_TICKS_PER_SECOND = 5;
constexpr float RAW_SCREEN_WIDTH = 640.0f;
constexpr float RAW_SCREEN_HEIGHT = 480.0f;

// ---------------------------------------------------------------- draw list
// The draw list holds records of DRAW_STRIDE floats (game/presentation).
constexpr int DRAW_LIST_FLOATS = 37500;

// Alignments of p_Text. Horizontal: the line starts at x, is centred on x or
// ends at x. Vertical: the first line's top is at y, it is centred on y, or
// its bottom is at y.
constexpr float ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2;
constexpr float ALIGN_TOP = 0, ALIGN_MIDDLE = 1, ALIGN_BOTTOM = 2;

// ---------------------------------------------------------------- assets
constexpr int IMAGE_SLOTS = 100;
constexpr int SOUND_SLOTS = 100;
constexpr int IMAGE_INFO_STRIDE = 3;  // cell width, cell height, frames (font: advance, line height, 128)
enum ImageInfoField { II_CELL_W = 0, II_CELL_H = 1, II_FRAMES = 2 };

// ---------------------------------------------------------------- states
enum AppState {
    APP_CREATED = 0,
    APP_TITLE = 1,
    APP_RECORD_SCORE = 2,
    APP_ROUND = 10,
    APP_BUILD_ARENA = 11,
    APP_SHOP = 12,
    APP_INTERLUDE = 13,
    APP_SETUP = 14,
    APP_ENTER_SETUP = 15,
    APP_MATCH_WINNER = 16,
};
constexpr int APP_FIRST_MATCH_STATE = 10;  // states from here on pause on suspend

// ---------------------------------------------------------------- actions and controls
enum Action {
    ACT_UP = 0,
    ACT_LEFT = 3,
    ACT_RIGHT = 5,
    ACT_DOWN = 8,
    ACT_BUTTON1 = 10,  // lay a bomb, fire, confirm
    ACT_BUTTON2 = 11,
    ACT_BUTTON3 = 12,
    ACT_BUTTON4 = 13,
    ACT_BUTTON5 = 14,
    ACT_BUTTON6 = 15,
    ACT_BACK = 99,
};

// Virtual pad entries: indexed by action code, plus the back entries.
enum PadEntry {
    PAD_BACK_A = 16,
    PAD_BACK_B = 17,
    PAD_LAST_PRESSABLE = 18,  // entries 0..18 holding PAD_PRESSED are cleared every tick
    PAD_BACK_HITS = 19,       // hits of the back key this tick
    PAD_ENTRIES = 20,
};
enum PadValue { PAD_RELEASED = 0, PAD_PRESSED = 1, PAD_HELD = 2 };

// The mode of p_PlayKey: with PLAY_WITH_STICK a joystick's left stick also
// answers the four directions.
enum PlayMode { PLAY_NO_STICK = 0, PLAY_WITH_STICK = 1 };

enum Control {
    CONTROL_KEYBOARD = -1,
    CONTROL_JOY_FIRST = 0,
    CONTROL_JOY_LAST = 3,
    CONTROL_CPU = -10,
};
constexpr int JOYSTICK_COUNT = 4;

// ---------------------------------------------------------------- saved settings
constexpr int HISCORE_LIST = 10;      // entries per list
constexpr int HISCORE_ENTRIES = 50;   // five lists
constexpr int BADGE_FLAGS = 256;

// ---------------------------------------------------------------- sound
constexpr int CHANNEL_MAP_SIZE = 33;  // the game sound's channels (game/sound/game_sound.h)

// ---------------------------------------------------------------- boxes
constexpr int BOX_SLIDE_IN = 30;  // ticks for the credits or options box to slide fully in

// ---------------------------------------------------------------- pointer
constexpr int TOUCH_POINTS = 10;

// Values of the input locks m_KeyLock and m_PtrLock: a screen acts on a press
// only while its lock is free and takes it when it acts; the update frees the
// locks once nothing is held.
enum InputLock {
    LOCK_FREE = 0,
    LOCK_TAKEN = 1,
    PTR_LOCK_DRAG = 2,  // the pointer lock while a drag scrolls the title carousel
};

// ---------------------------------------------------------------- arena grid
constexpr int CELL_STRIDE = 10;        // floats per cell: the layers C_* (game/arena/arena.h)
constexpr int ARENA_ROW_STRIDE = 1000;  // cell (x, y) starts at x * CELL_STRIDE + y * ARENA_ROW_STRIDE
constexpr int ARENA_FLOATS = 120000;
constexpr int ARENA_MAX_COLUMNS = ARENA_ROW_STRIDE / CELL_STRIDE;  // 100
static_assert(ARENA_ROW_STRIDE % CELL_STRIDE == 0, "rows hold whole cells");

enum CellCode {
    CELL_EMPTY = 0,
    CELL_HARD = 1,
    CELL_SOFT = 2,
    CELL_SOFT_LAST = 4,
    CELL_TOUGH_HIT = 5,
    CELL_TOUGH = 6,
    CELL_BLOCK_LIMIT = 100,  // codes 1..99 are drawn as blocks
    CELL_BOMB = 100,
    CELL_BLAST = 101,
    CELL_FLAME = 102,
    CELL_BURNING = 103,
    CELL_DANGER_LAST = 104,  // the CPU fears codes CELL_BOMB..CELL_DANGER_LAST
    CELL_ITEM_BASE = 200,    // not a cell code: item k lies as CELL_ITEM_BASE + k
    CELL_ITEM_FIRST = 201,
    CELL_ITEM_LAST = 209,
    CELL_ITEM_LIMIT = 300,   // codes CELL_ITEM_BASE + 1 .. CELL_ITEM_LIMIT - 1 are drawn as items
};

// ---------------------------------------------------------------- players
enum PlayerField {
    P_STATE = 0,       // 0 out, 1 alive, 2..60 dying
    P_CELLX = 1,
    P_CELLY = 2,
    P_OFFX = 3,
    P_OFFY = 4,
    P_FACING = 5,
    P_WALK = 6,
    P_CELLINDEX = 7,
    P_SCREENX = 8,     // where the player stood last tick, laid out on the
    P_SCREENY = 9,     // reference screen (the flame test reads it)
    P_CHARACTER = 10,
    P_CONTROL = 11,
    P_SPEED = 12,
    P_BOMBMAX = 15,
    P_BOMBSOUT = 16,
    P_FUSERATE = 17,
    P_RANGE = 18,
    P_POWER = 20,
    P_LASTBOMBX = 21,
    P_LASTBOMBY = 22,
    P_SHIELD = 23,
    P_AISKILL = 24,    // CpuSkill of a CPU player; fields 25..40 hold the Sharp and Expert levels' state
    P_AIHEADING = 41,
    P_AIOLDER = 42,
    P_AILAST = 43,
    P_AISTUCK = 44,
    P_TARGETX = 46,
    P_TARGETY = 47,
    P_SLOT = 49,
    PLAYER_STRIDE = 50,
};
constexpr int PLAYER_ROWS = 32;  // rows 1..32; row 0 unused
constexpr int PLAYER_FLOATS = 2048;
static_assert((PLAYER_ROWS + 1) * PLAYER_STRIDE <= PLAYER_FLOATS, "player rows fit");

enum PlayerState { PSTATE_OUT = 0, PSTATE_ALIVE = 1, PSTATE_DYING = 60, PSTATE_COUNTS_ALIVE = 30 };
enum Direction { DIR_NONE = -1, DIR_RIGHT = 0, DIR_LEFT = 1, DIR_UP = 2, DIR_DOWN = 3, DIR_UNDECIDED = -2 };

// ---------------------------------------------------------------- match profiles
enum ProfileField {
    PF_CHARACTER = 0,
    PF_ACTIVE = 1,      // takes part in the match
    PF_LATCH = 2,       // key latch
    PF_SHOPPING = 3,
    PF_SHOP_CURSOR = 4,
    PF_WINS = 5,
    PF_MONEY = 6,
    PF_BOUGHT_BOMBS = 11,
    PF_BOUGHT_RANGE = 12,
    PF_BOUGHT_SPEED = 13,
    PF_BOUGHT_RAPID = 14,
    PF_BOUGHT_SHIELD = 15,
    PF_CLEARED_LAST = 19,  // the interlude clears fields 11..19
    PROFILE_STRIDE = 50,
};
// Record 0 holds the match's own counters.
enum MatchField {
    M_SETUP_CURSOR = 0,
    M_SETUP_ROWS = 1,
    M_SETUP_SCROLL = 4,
    M_SETUP_SCROLL_TARGET = 5,
    M_INTERLUDE_TIMER = 10,
    M_ROUND = 11,
    M_WINNER_IMAGE = 12,
};
constexpr int PROFILE_ROWS = 33;  // record 0 (match counters) and slots 1..32
constexpr int PROFILE_INTS = 2048;
static_assert(PROFILE_ROWS * PROFILE_STRIDE <= PROFILE_INTS, "profile records fit");
constexpr int HUMAN_SLOTS = 5;       // slots 1..5 belong to controls -1..3
constexpr int CHARACTERS = 15;       // characters 1..15 can be chosen

// ---------------------------------------------------------------- neighbourhoods
constexpr int NEAR_CELLS = 10;       // entries 1..9 in keypad order
constexpr int AI_VIEW_INTS = 512;
constexpr int NO_PLAYER = -1;        // p_isSolid asked on nobody's behalf

// ---------------------------------------------------------------- particles
constexpr int PARTICLE_FLOATS = 5100;
constexpr int PARTICLE_TOP = 250;
constexpr int NO_FULL_POOL = -2;

// ---------------------------------------------------------------- score
// Events of a round that may earn the human players points (game/match/score.cpp).
enum ScoreEvent { SCORE_ITEM_TAKEN = 1, SCORE_PLAYER_DOWN = 2, SCORE_ROUND_WON = 3 };

// ---------------------------------------------------------------- match screens
constexpr int SCORE_TEXT_ROOM = 24;  // the round's "Score" line: "Score " and any int

// ---------------------------------------------------------------- round
constexpr int READY_TICKS = 60;  // length of the READY! opening of a round
