// Keyboard seats: up to three people share the keyboard, each with a set of
// eleven keys (four directions, six buttons, back). The first seat is the
// keyboard control of the action table; while it plays alone, every key of
// that table still works for it, and its own set only adds keys. The second
// and third seats play through records that otherwise have no control, and
// only once they have joined with their own keys on the setup screen.
//
// This header holds the seats' layout, their default sets and the pure rules
// over a table of key sets (names, which key may go where, assigning with
// swapping, the check value of the saved block). The game object keeps the
// table (m_KeySets) and answers the seats' actions (game_actions.cpp).
#pragma once
#include "game/constants.h"
#include "host/bbstring.h"

constexpr int KEY_SEATS = 3;

// The actions of one seat's set, in the order of the Controls screen.
enum SeatAction {
    SEAT_UP = 0,
    SEAT_DOWN = 1,
    SEAT_LEFT = 2,
    SEAT_RIGHT = 3,
    SEAT_BUTTON1 = 4,
    SEAT_BUTTON2 = 5,
    SEAT_BUTTON3 = 6,
    SEAT_BUTTON4 = 7,
    SEAT_BUTTON5 = 8,
    SEAT_BUTTON6 = 9,
    SEAT_BACK = 10,
    SEAT_ACTIONS = 11,
};
// The table m_KeySets: seat s's key for seat action a at s * SEAT_ACTIONS + a.
constexpr int KEY_SET_INTS = KEY_SEATS * SEAT_ACTIONS;
constexpr int KEY_SET_FIELDS = KEY_SET_INTS + 1;  // the saved block: the keys and their check value
static_assert(SEAT_BACK == SEAT_ACTIONS - 1, "back closes a seat's set");

// The action code (ACT_...) of a seat action, and the other way round (-1
// for an action that no seat key answers).
int SeatActionCode(int seatAction);
int SeatActionOf(int actionCode);

// Seats, their controls and their profile records. Seat 0 is the keyboard
// control of the action table (record 1); seats 1 and 2 use controls 4 and
// 5, so that their records are 6 and 7 (SlotOfControl).
enum KeySeat { SEAT_FIRST = 0, SEAT_SECOND = 1, SEAT_THIRD = 2 };
constexpr int CONTROL_SEAT2 = CONTROL_JOY_LAST + 1;
constexpr int CONTROL_SEAT3 = CONTROL_JOY_LAST + 2;
constexpr int SEAT_CONTROLS[KEY_SEATS] = {CONTROL_KEYBOARD, CONTROL_SEAT2, CONTROL_SEAT3};
constexpr int SEAT_SLOT_FIRST = HUMAN_SLOTS + 1;  // records 6 and 7 (SlotOfControl, game/match)
constexpr int SEAT_SLOT_LAST = HUMAN_SLOTS + 2;
constexpr int SEAT_SLOTS[KEY_SEATS] = {1, SEAT_SLOT_FIRST, SEAT_SLOT_LAST};
// The seat of a control (-1 for a control that is no keyboard seat), and of
// a profile record.
constexpr int SeatOfControl(int control) {
    return control == CONTROL_KEYBOARD ? SEAT_FIRST
           : control == CONTROL_SEAT2  ? SEAT_SECOND
           : control == CONTROL_SEAT3  ? SEAT_THIRD
                                       : -1;
}
constexpr bool IsAddedSeatSlot(int slot) { return slot >= SEAT_SLOT_FIRST && slot <= SEAT_SLOT_LAST; }
constexpr int SeatControlOfSlot(int slot) { return SEAT_CONTROLS[SEAT_SECOND + slot - SEAT_SLOT_FIRST]; }
// Profile field of records 6 and 7: 1 while a keyboard seat plays the record
// (set when the seat joins with its keys). Without it the record is what it
// always was: a CPU player when something else makes it take part.
constexpr int PF_KEY_SEAT = 7;
static_assert(PF_KEY_SEAT > PF_MONEY && PF_KEY_SEAT < PF_BOUGHT_BOMBS, "a profile field no one else uses");

// The people at the keyboard and the pads, in the order they are numbered
// on the screen: the keyboard's seats first, then the joysticks.
constexpr int HUMAN_ORDER_SLOTS = HUMAN_SLOTS + KEY_SEATS - 1;
constexpr int HUMAN_ORDER[HUMAN_ORDER_SLOTS] = {1, SEAT_SLOT_FIRST, SEAT_SLOT_LAST, 2, 3, 4, 5};

// Fills the table with the default sets.
void ResetKeySets(int* sets);
// The default key of a seat's action.
int DefaultSeatKey(int seat, int seatAction);

// The name of a keyboard key as the Controls screen shows it; empty for a
// code that is no keyboard key.
String KeyName(int key);
// May `key` be given to `seatAction` on the Controls screen? Escape is kept
// for cancelling, the function keys with a meaning of their own (F1, F2, F4,
// F11) are never assigned, and the keys that are back for every control
// (the key left of 1, Delete, Backspace) may only be a back key.
bool KeyFitsAction(int key, int seatAction);
// Gives `key` to the seat's action; when another entry holds it, that entry
// takes the action's old key (the two swap places). False, and no change,
// when the key may not go there.
bool AssignKey(int* sets, int seat, int seatAction, int key);
// Every key a keyboard key that fits its action (Escape counts for back),
// and no key twice.
bool KeySetsValid(const int* sets);
// Check value of the saved block: a position-weighted sum in 32-bit
// wrap-around arithmetic.
int KeySetsCheck(const int* sets);
// Is the key a letter (taken by the iCade device while it is on)?
constexpr bool IsLetterKey(int key) { return key >= 'A' && key <= 'Z'; }
