// The keyboard seats' default sets, key names and the rules for changing a
// set: which key may go where, swapping, validity and the check value.
#include "game/input/key_seats.h"

#include "host/keycodes.h"

namespace {

constexpr int SEAT_ACTION_CODES[SEAT_ACTIONS] = {ACT_UP,      ACT_DOWN,    ACT_LEFT,    ACT_RIGHT,
                                                ACT_BUTTON1, ACT_BUTTON2, ACT_BUTTON3, ACT_BUTTON4,
                                                ACT_BUTTON5, ACT_BUTTON6, ACT_BACK};

constexpr int Keypad(int digit) { return KEY_NUM0 + digit; }

// Three sets far apart on the keyboard, each under one hand: the left hand
// on W A S D (a subset of the action table's keys, so the first seat alone
// plays as it always did), the right hand on the arrows with the block of
// six keys above them, and the number pad. None of the second and third
// sets' buttons is a key of the action table, so joining with them never
// presses a button of the first seat.
constexpr int DEFAULT_SETS[KEY_SEATS][SEAT_ACTIONS] = {
    {KEY_W, KEY_S, KEY_A, KEY_D, KEY_SPACE, KEY_X, KEY_C, KEY_V, KEY_B, KEY_N, KEY_ESCAPE},
    {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_END, KEY_PAGEDOWN, KEY_INSERT, KEY_HOME, KEY_PAGEUP, KEY_SLASH,
     KEY_DELETE},
    {Keypad(8), Keypad(5), Keypad(4), Keypad(6), Keypad(0), KEY_NUMDECIMAL, KEY_NUMADD, KEY_NUMSUBTRACT, Keypad(7),
     Keypad(9), KEY_NUMMULTIPLY},
};

// Keys that answer back for every control: only a back key may be one of them.
constexpr int BACK_ONLY_KEYS[] = {KEY_ESCAPE, KEY_TILDE, KEY_DELETE, KEY_BACKSPACE};
// Keys that are never assigned: Escape cancels the wait for a key, and these
// function keys act on their own everywhere.
constexpr int RESERVED_KEYS[] = {KEY_ESCAPE, KEY_F1, KEY_F2, KEY_F4, KEY_F11};

struct NamedKey {
    int key;
    const char16_t* name;
};
const NamedKey KEY_NAMES[] = {
    {KEY_BACKSPACE, u"Backspace"}, {KEY_TAB, u"Tab"},         {KEY_ENTER, u"Enter"},      {KEY_SHIFT, u"Shift"},
    {KEY_CONTROL, u"Ctrl"},        {KEY_ESCAPE, u"Escape"},   {KEY_SPACE, u"Space"},      {KEY_PAGEUP, u"Page Up"},
    {KEY_PAGEDOWN, u"Page Down"},  {KEY_END, u"End"},         {KEY_HOME, u"Home"},        {KEY_LEFT, u"Left"},
    {KEY_UP, u"Up"},               {KEY_RIGHT, u"Right"},     {KEY_DOWN, u"Down"},        {KEY_INSERT, u"Insert"},
    {KEY_DELETE, u"Delete"},       {KEY_NUMMULTIPLY, u"Num *"}, {KEY_NUMADD, u"Num +"},   {KEY_NUMSUBTRACT, u"Num -"},
    {KEY_NUMDECIMAL, u"Num ."},    {KEY_NUMDIVIDE, u"Num /"}, {KEY_SEMICOLON, u";"},      {KEY_EQUALS, u"="},
    {KEY_COMMA, u","},             {KEY_MINUS, u"-"},         {KEY_PERIOD, u"."},         {KEY_SLASH, u"/"},
    {KEY_TILDE, u"`"},             {KEY_OPENBRACKET, u"["},   {KEY_BACKSLASH, u"\\"},     {KEY_CLOSEBRACKET, u"]"},
    {KEY_QUOTES, u"'"},
};
constexpr int KEYPAD_DIGITS = 10;
constexpr int FUNCTION_KEYS = 12;

// Check weights: distinct odd numbers, so that a changed key or two
// exchanged keys change the sum.
constexpr int CHECK_WEIGHT_BASE = 211, CHECK_WEIGHT_STEP = 2;

template <size_t N>
bool IsIn(int key, const int (&keys)[N]) {
    for (int k : keys) {
        if (k == key) return true;
    }
    return false;
}

// A set may hold a key that fits the action, and Escape as a back key (the
// first seat's default; it cannot be given on the Controls screen).
bool KeyMayHold(int key, int seatAction) {
    return KeyFitsAction(key, seatAction) || (key == KEY_ESCAPE && seatAction == SEAT_BACK);
}

}  // namespace

int SeatActionCode(int seatAction) { return SEAT_ACTION_CODES[seatAction]; }

int SeatActionOf(int actionCode) {
    for (int a = 0; a < SEAT_ACTIONS; ++a) {
        if (SEAT_ACTION_CODES[a] == actionCode) return a;
    }
    return -1;
}

void ResetKeySets(int* sets) {
    for (int s = 0; s < KEY_SEATS; ++s) {
        for (int a = 0; a < SEAT_ACTIONS; ++a) sets[s * SEAT_ACTIONS + a] = DEFAULT_SETS[s][a];
    }
}

int DefaultSeatKey(int seat, int seatAction) { return DEFAULT_SETS[seat][seatAction]; }

String KeyName(int key) {
    if ((key >= KEY_0 && key <= KEY_9) || (key >= KEY_A && key <= KEY_Z)) return String(1, char16_t(key));
    if (key >= KEY_NUM0 && key < KEY_NUM0 + KEYPAD_DIGITS) return u"Num " + String(1, char16_t(u'0' + key - KEY_NUM0));
    if (key >= KEY_F1 && key < KEY_F1 + FUNCTION_KEYS) return u"F" + bbStringFromInt(key - KEY_F1 + 1);
    for (const NamedKey& named : KEY_NAMES) {
        if (named.key == key) return named.name;
    }
    return String();
}

bool KeyFitsAction(int key, int seatAction) {
    if (KeyName(key).empty() || IsIn(key, RESERVED_KEYS)) return false;
    return seatAction == SEAT_BACK || !IsIn(key, BACK_ONLY_KEYS);
}

bool AssignKey(int* sets, int seat, int seatAction, int key) {
    if (!KeyFitsAction(key, seatAction)) return false;
    int& entry = sets[seat * SEAT_ACTIONS + seatAction];
    for (int i = 0; i < KEY_SET_INTS; ++i) {
        if (sets[i] != key || &sets[i] == &entry) continue;
        // The other entry takes this one's old key, where that key may go.
        if (!KeyMayHold(entry, i % SEAT_ACTIONS)) return false;
        sets[i] = entry;
    }
    entry = key;
    return true;
}

bool KeySetsValid(const int* sets) {
    for (int i = 0; i < KEY_SET_INTS; ++i) {
        if (!KeyMayHold(sets[i], i % SEAT_ACTIONS)) return false;
        for (int j = 0; j < i; ++j) {
            if (sets[j] == sets[i]) return false;
        }
    }
    return true;
}

int KeySetsCheck(const int* sets) {
    unsigned sum = 0;
    for (int i = 0; i < KEY_SET_INTS; ++i) {
        sum += unsigned(sets[i]) * unsigned(CHECK_WEIGHT_BASE + CHECK_WEIGHT_STEP * i);
    }
    return int(sum);
}
