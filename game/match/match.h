// Chief header of the match around the rounds: setup, interlude, shop,
// pause, game over, the winner screen and the score. Every file of
// game/match includes this; what the round shares with the match (profile
// records, the score events) stays in game/constants.h.
//
// One file per concern:
//   setup.cpp      joining, characters, the option rows, starting the match
//   interlude.cpp  the screen between rounds, wins needed, the CPU players
//   shop.cpp       the shop between rounds
//   pause.cpp      the pause panel of the round and the shop
//   game_over.cpp  the game-over overlay
//   winner.cpp     the match winner screen
//   score.cpp      the human players' score and the highscore lists
#pragma once
#include "game/game.h"

// Profile records per control: the keyboard has slot 1, joysticks 2..5.
constexpr int SlotOfControl(int control) { return control + 2; }
constexpr int ControlOfSlot(int slot) { return slot - 2; }
constexpr bool IsHumanControl(int control) { return control >= CONTROL_KEYBOARD; }
static_assert(SlotOfControl(CONTROL_KEYBOARD) == 1 && SlotOfControl(CONTROL_JOY_LAST) == HUMAN_SLOTS, "control slots");

constexpr int SETUP_SLOTS = 30;        // the setup screen shows records 1..30
constexpr int HUMAN_COUNT_LAST = 9;    // records 1..9 count as humans when the CPU players are chosen
constexpr int CPU_FIRST_SLOT = 10;     // CPU players take records 10 upward
constexpr int MATCH_PLAYERS_MAX = 16;  // at most this many take part in a match
constexpr int SHOPPER_LAST = 9;        // records 1..9 may shop; only 1..5 have a control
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

// One good of the shop: the item it is, the profile field a purchase
// raises, its price and how many one visit may buy.
struct ShopGood {
    int item, field, price, limit;
};
constexpr int SHOP_GOODS_CLASSIC = 3;
constexpr int SHOP_GOODS_MODERN = 5;

// The pause panel's y when hidden, and its slide per tick.
constexpr int PAUSE_PANEL_HIDDEN = -64;
constexpr int PAUSE_SLIDE = 24;
enum PauseSelection { PAUSE_SEL_QUIT = -1, PAUSE_SEL_RESUME = 0, PAUSE_SEL_OPTIONS = 1 };

// A button of the pause panel (pause.cpp): its place (side -1 left, 0 the
// middle, 1 right; wholeX: at a whole x), its picture (an icon in a colour,
// or the options gear), whether a click on it ends the panel's work for the
// tick, and the direction keys that move the ring from it to another button.
constexpr int NO_ACTION = -1;
struct PauseMove {
    int action, orAction, to;
    float rate;  // of the click; 0 ends the list
};
constexpr int PAUSE_MOVES = 2;
struct PauseButton {
    int selection, side;
    bool wholeX, gear;
    int icon;
    float red, green, blue;
    bool endsOnPointer;
    PauseMove moves[PAUSE_MOVES];
};

// The score: points for the human players' play in a round.
constexpr int SCORE_POINTS_ITEM = 10;      // an item a human player picks up
constexpr int SCORE_POINTS_CPU_DOWN = 50;  // a CPU player going down while a human stands
constexpr int SCORE_POINTS_WIN = 250;      // a human player winning the round
