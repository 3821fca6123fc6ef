// Every stride, field, code, state, slot and option index of the game's
// tables, named once. The tables themselves are fields of c_MyApp (game.h).
// The layouts the picture and sound generators and the data tests share
// (slots, pictures, frames, items) are in game/layout/.
#pragma once
#include "game/layout/items.h"
#include "game/layout/pictures.h"
#include "game/layout/sounds.h"

// ---------------------------------------------------------------- general
constexpr float NOT_GIVEN = -3717.0f;  // an optional argument left out; a touch point that is up
constexpr int TICKS_PER_SECOND = 60;
constexpr int SUSPENDED_TICKS_PER_SECOND = 5;
constexpr float RAW_SCREEN_WIDTH = 640.0f;
constexpr float RAW_SCREEN_HEIGHT = 480.0f;

// ---------------------------------------------------------------- draw list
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
constexpr int DRAW_LIST_FLOATS = 37500;
constexpr int DRAW_LIST_LAST_START = 37484;  // a record is appended only while the count is at most this
constexpr int MAX_DRAW_RECORDS = DRAW_LIST_LAST_START / DRAW_STRIDE + 1;
static_assert(MAX_DRAW_RECORDS == 2499, "draw list holds 2499 records");

// Fit modes of the virtual screen.
enum FitMode { FIT_WIDTH = 1, FIT_HEIGHT = 2 };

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
constexpr int LOAD_STEPS = 57;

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

// ---------------------------------------------------------------- options
enum OptionIndex {
    OPT_START_ROW = 0,  // the "Start Game" row has no value
    OPT_WINS = 1,
    OPT_CPU_SKILL = 2,  // "CPU Skill": an entry the first versions left unused, so older files load "Classic"
    OPT_ARENA_SIZE = 3,
    OPT_ITEMS = 4,
    OPT_SOUND = 5,
    OPT_SHOP = 6,
    OPT_TIMER = 7,
    OPT_GRID = 8,
    OPT_CPU = 9,
    OPT_KEPT_10 = 10,   // stored and range-fixed, read by nothing
    OPT_KEPT_11 = 11,
    OPT_KEPT_12 = 12,
    OPT_KEPT_14 = 14,
    OPT_THEME = 17,
    OPT_TUNE = 24,
    OPT_COUNT = 25,
};

// How many values each option's list has (an option's value is its position
// in its list).
enum OptionValues {
    WINS_VALUES = 5,    // "1", "2", "3", "5", "10"
    TIMER_VALUES = 6,   // "None", "1 Min", "2 Mins", "3 Mins", "5 Mins", "10 Mins"
    SIZE_VALUES = 4,    // "Small", "Medium", "Large", "Epic!"
    GRID_VALUES = 3,    // "On", "Off", "Random"
    SHOP_VALUES = 2,    // "On", "Off"
    ITEMS_VALUES = 2,   // "Classic", "Modern"
    THEME_VALUES = 7,   // six themes and "Random"
    CPU_VALUES = 4,     // "None", "One", "A Few", "Lots"
    SKILL_VALUES = 3,   // "Classic", "Sharp", "Expert"
    TUNE_VALUES = 3,    // the tune rotation: TUNES (game/layout/sounds.h)
};
static_assert(TUNE_VALUES == TUNE_COUNT, "one rotation value per tune");
enum SoundOption { SOUND_OFF = 0, SOUND_ALL = 1, SOUND_EFFECTS = 2, SOUND_MUSIC = 3, SOUND_OPTIONS = 4 };
enum ShopOption { SHOP_ON = 0, SHOP_OFF = 1 };
enum ItemsOption { ITEMS_CLASSIC = 0, ITEMS_MODERN = 1 };
enum GridOption { GRID_ON = 0, GRID_OFF = 1, GRID_RANDOM = 2 };
enum ThemeOption { THEME_COUNT = 6, THEME_RANDOM = 6 };

// ---------------------------------------------------------------- saved settings
constexpr int HISCORE_LIST = 10;      // entries per list
constexpr int HISCORE_ENTRIES = 50;   // five lists
constexpr int BADGE_FLAGS = 256;
constexpr int BADGE_WORDS = 8;
constexpr int SAVED_FIELDS = 56;

// ---------------------------------------------------------------- sound
constexpr int CHANNEL_MAP_SIZE = 33;
constexpr int SFX_CHANNELS = 24;
constexpr float TUNE_VOLUME = 0.9f;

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
    CELL_STRIDE = 10,
};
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

enum ArenaSize { SIZE_SMALL = 0, SIZE_MEDIUM = 1, SIZE_LARGE = 2, SIZE_EPIC = 3 };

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
    P_SCREENX = 8,
    P_SCREENY = 9,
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
enum Power { POWER_NONE = 0, POWER_PUSH = 1, POWER_DETONATE = 2, POWER_RAPID = 3, POWER_GHOST = 4 };
constexpr int SHIELD_UNUSED = 120;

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
enum NearCell { NEAR_UP_LEFT = 1, NEAR_UP = 2, NEAR_UP_RIGHT = 3, NEAR_LEFT = 4, NEAR_CENTRE = 5, NEAR_RIGHT = 6,
                NEAR_DOWN_LEFT = 7, NEAR_DOWN = 8, NEAR_DOWN_RIGHT = 9 };
constexpr int AI_VIEW_INTS = 512;
constexpr int AI_VIEW_STRIDE = 10;   // entry (dy + 3) * 10 + (dx + 3)
constexpr int AI_VIEW_RADIUS = 3;
constexpr int AiViewIndex(int dx, int dy) { return (dy + AI_VIEW_RADIUS) * AI_VIEW_STRIDE + dx + AI_VIEW_RADIUS; }
constexpr int NO_PLAYER = -1;        // p_isSolid asked on nobody's behalf

// ---------------------------------------------------------------- particles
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
constexpr int PARTICLE_FLOATS = 5100;
constexpr int PARTICLE_TOP = 250;
constexpr int NO_FULL_POOL = -2;

// ---------------------------------------------------------------- score
// Events of a round that may earn the human players points (game/match/score.cpp).
enum ScoreEvent { SCORE_ITEM_TAKEN = 1, SCORE_PLAYER_DOWN = 2, SCORE_ROUND_WON = 3 };

// ---------------------------------------------------------------- match screens
constexpr int SlotOfControl(int control) { return control + 2; }  // keyboard slot 1, joysticks 2..5
constexpr int ControlOfSlot(int slot) { return slot - 2; }
constexpr bool IsHumanControl(int control) { return control >= CONTROL_KEYBOARD; }
constexpr int SETUP_SLOTS = 30;        // the setup screen shows records 1..30
constexpr int HUMAN_COUNT_LAST = 9;    // records 1..9 count as humans when the CPU players are chosen
constexpr int CPU_FIRST_SLOT = 10;     // CPU players take records 10 upward
constexpr int MATCH_PLAYERS_MAX = 16;  // at most this many take part in a match
constexpr int SHOPPER_LAST = 9;        // records 1..9 may shop; only 1..5 have a control
enum CpuOption { CPU_NONE = 0, CPU_ONE = 1, CPU_A_FEW = 2, CPU_LOTS = 3 };
// How the CPU players play ("CPU Skill"); each player row keeps its own level.
enum CpuSkill { SKILL_CLASSIC = 0, SKILL_SHARP = 1, SKILL_EXPERT = 2 };
constexpr int WINS_NEEDED[WINS_VALUES] = {1, 2, 3, 5, 10};
constexpr int WINS_AS_NUMBER = 10;     // from this many wins needed the interlude writes a number

// Interlude timer (record 0, M_INTERLUDE_TIMER): it runs to its middle,
// waits there, then runs on to the shop; a decided match leaves earlier.
enum InterludeTime {
    INTERLUDE_SAVE = 2,      // the fanfare, the save and the next round number
    INTERLUDE_MIDDLE = 45,   // the bars meet; the wait; last shop's purchases end
    INTERLUDE_WINNER = 88,   // a decided match goes to the winner screen
    INTERLUDE_SHOP = 90,     // above: the shop
    INTERLUDE_WAIT = 160,    // ticks waited at the middle without a fire key
    WINNER_KEYS_FROM = 10,   // the winner screen takes keys once its timer is below this
};

// The game-over overlay: ticks in a round before the score is recorded,
// and the timer the title's fade starts from.
constexpr int GAME_OVER_TICKS = 90;
constexpr int GAME_OVER_FADE_FROM = 75;

// The pause panel's y when hidden, and its slide per tick.
constexpr int PAUSE_PANEL_HIDDEN = -64;
constexpr int PAUSE_SLIDE = 24;
enum PauseSelection { PAUSE_SEL_QUIT = -1, PAUSE_SEL_RESUME = 0, PAUSE_SEL_OPTIONS = 1 };

// One good of the shop: the item it is, the profile field a purchase
// raises, its price and how many one visit may buy.
struct ShopGood {
    int item, field, price, limit;
};
constexpr int SHOP_GOODS_CLASSIC = 3;
constexpr int SHOP_GOODS_MODERN = 5;

// The score: points for the human players' play in a round.
constexpr int SCORE_POINTS_ITEM = 10;      // an item a human player picks up
constexpr int SCORE_POINTS_CPU_DOWN = 50;  // a CPU player going down while a human stands
constexpr int SCORE_POINTS_WIN = 250;      // a human player winning the round
constexpr int SCORE_TEXT_ROOM = 24;        // "Score " and any int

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

// The round (game/arena/round.cpp).
constexpr int READY_TICKS = 60;             // length of the READY! opening
constexpr int ROUND_DECIDED_TICKS = 180;    // ticks with fewer than two alive before the round ends
constexpr float HUD_HEIGHT = 32.0f;         // free band at the top of the round screen
constexpr int PSTATE_LAST_DYING = 2;        // a dying countdown that reaches this ends (state 0)
constexpr float WALK_PHASES = float(CHARACTER_STEPS);  // walking animation phases (frames per facing)
