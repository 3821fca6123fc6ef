// The one input query of every screen: is game action A held on control C?
// Answers from the keyboard's seats, the joysticks and the virtual pad.
#include "game/game.h"
#include "host/gamepad_layout.h"
#include "input/input_api.h"
#include "host/keycodes.h"

namespace {

constexpr int MAX_SOURCES = 4;
constexpr float STICK_THRESHOLD = 0.4f;
constexpr int NO_KEY = 0;

// Keyboard keys per action, with the iCade switch off and on (letters then
// belong to the iCade device), and the joystick buttons per action.
struct ActionRow {
    int action;
    int keys[MAX_SOURCES];
    int icadeKeys[MAX_SOURCES];
    int joyButtons[3];
};

constexpr int NO_BUTTON = -1;

const ActionRow ACTIONS[] = {
    {ACT_UP, {KEY_UP, KEY_W}, {KEY_UP}, {JOY_UP, NO_BUTTON, NO_BUTTON}},
    {ACT_LEFT, {KEY_LEFT, KEY_A}, {KEY_LEFT}, {JOY_LEFT, NO_BUTTON, NO_BUTTON}},
    {ACT_RIGHT, {KEY_RIGHT, KEY_D}, {KEY_RIGHT}, {JOY_RIGHT, NO_BUTTON, NO_BUTTON}},
    {ACT_DOWN, {KEY_DOWN, KEY_S}, {KEY_DOWN}, {JOY_DOWN, NO_BUTTON, NO_BUTTON}},
    {ACT_BUTTON1, {KEY_Z, KEY_J, KEY_SPACE, KEY_ENTER}, {KEY_SPACE, KEY_ENTER}, {JOY_A, NO_BUTTON, NO_BUTTON}},
    {ACT_BUTTON2, {KEY_X, KEY_K, KEY_CONTROL}, {KEY_CONTROL}, {JOY_B, NO_BUTTON, NO_BUTTON}},
    {ACT_BUTTON3, {KEY_C, KEY_L, KEY_SHIFT}, {KEY_SHIFT}, {JOY_X, NO_BUTTON, NO_BUTTON}},
    {ACT_BUTTON4, {KEY_V, KEY_I}, {}, {JOY_Y, NO_BUTTON, NO_BUTTON}},
    {ACT_BUTTON5, {KEY_B, KEY_U}, {}, {JOY_LEFT_SHOULDER, NO_BUTTON, NO_BUTTON}},
    {ACT_BUTTON6, {KEY_N, KEY_O}, {}, {JOY_RIGHT_SHOULDER, NO_BUTTON, NO_BUTTON}},
    {ACT_BACK, {KEY_ESCAPE, KEY_TILDE, KEY_DELETE, KEY_BACKSPACE}, {KEY_ESCAPE, KEY_DELETE, KEY_BACKSPACE},
     {JOY_BACK, JOY_START, JOY_GUIDE}},
};

const ActionRow* FindRow(int action) {
    for (const ActionRow& row : ACTIONS) {
        if (row.action == action) return &row;
    }
    return nullptr;
}

bool AnyKeyDown(const int* keys) {
    for (int i = 0; i < MAX_SOURCES && keys[i] != NO_KEY; ++i) {
        if (bb_input_KeyDown(keys[i])) return true;
    }
    return false;
}

// The action table's keys of the first seat while it plays alone, less any
// key that the seat's own set gives to another action.
bool TableKeyDown(const int* keys, int action, const int* firstSet) {
    for (int i = 0; i < MAX_SOURCES && keys[i] != NO_KEY; ++i) {
        if (!bb_input_KeyDown(keys[i])) continue;
        bool elsewhere = false;
        for (int a = 0; a < SEAT_ACTIONS; ++a) {
            elsewhere = elsewhere || (firstSet[a] == keys[i] && SeatActionCode(a) != action);
        }
        if (!elsewhere) return true;
    }
    return false;
}

// The back action's keys for a joystick: with the iCade switch on it loses
// the key left of 1.
bool JoystickBackKeys(bool icade) {
    const ActionRow* back = FindRow(ACT_BACK);
    return AnyKeyDown(icade ? back->icadeKeys : back->keys);
}

bool StickHeld(int action, int control) {
    const float x = bb_input_JoyX(0, control), y = bb_input_JoyY(0, control);
    switch (action) {
    case ACT_UP: return y > STICK_THRESHOLD;
    case ACT_DOWN: return y < -STICK_THRESHOLD;
    case ACT_LEFT: return x < -STICK_THRESHOLD;
    case ACT_RIGHT: return x > STICK_THRESHOLD;
    default: return false;
    }
}

bool JoystickHeld(const ActionRow* row, int action, int mode, int control, bool icade) {
    if (row) {
        for (int b : row->joyButtons) {
            const int key = KEY_JOY0 + JOY_KEY_STRIDE * control + b;
            if (b != NO_BUTTON && key >= 1 && key < KEY_CODES && bb_input_KeyDown(key)) return true;
        }
    }
    if (action == ACT_BACK) return JoystickBackKeys(icade);
    if (!row) return false;
    if (icade) return AnyKeyDown(row->icadeKeys);
    return mode == PLAY_WITH_STICK && control <= CONTROL_JOY_LAST && StickHeld(action, control);
}

}  // namespace

int c_MyApp::p_PlayKey(int action, int mode, int control) {
    if (control < CONTROL_KEYBOARD) return 0;
    const bool icade = bb_Fuzebrix_iCadeControls == 1;
    const ActionRow* row = FindRow(action);
    const int seat = SeatOfControl(control);
    bool held;
    if (control == CONTROL_KEYBOARD && !p_SeatsShared()) {
        held = (row && TableKeyDown(icade ? row->icadeKeys : row->keys, action, m_KeySets)) ||
               p_SeatKeyHeld(SEAT_FIRST, action);
    } else if (seat >= 0) {
        held = p_SeatKeyHeld(seat, action);
    } else {
        held = JoystickHeld(row, action, mode, control, icade);
    }
    if (held) return 1;
    if (action == ACT_BACK) {
        return m_Pad[PAD_BACK_A] || m_Pad[PAD_BACK_B] || m_Pad[PAD_BACK_HITS] ? 1 : 0;
    }
    return action >= 0 && action < PAD_ENTRIES && m_Pad[action] ? 1 : 0;
}

int c_MyApp::p_PlayKeyAll(int action, int mode) {
    int count = 0;
    for (int c = CONTROL_KEYBOARD; c <= CONTROL_JOY_LAST; ++c) count += p_PlayKey(action, mode, c);
    for (int seat = SEAT_SECOND; seat < KEY_SEATS; ++seat) {
        if (p_SeatInPlay(seat)) count += p_PlayKey(action, mode, SEAT_CONTROLS[seat]);
    }
    return count;
}

// A seat's own key for the action; Escape is back for every seat. With the
// iCade switch on, letters belong to the iCade device.
bool c_MyApp::p_SeatKeyHeld(int seat, int action) {
    if (action == ACT_BACK && bb_input_KeyDown(KEY_ESCAPE)) return true;
    const int seatAction = SeatActionOf(action);
    if (seatAction < 0) return false;
    const int key = m_KeySets[seat * SEAT_ACTIONS + seatAction];
    if (bb_Fuzebrix_iCadeControls == 1 && IsLetterKey(key)) return false;
    return bb_input_KeyDown(key);
}

// An added seat is in play from joining on the setup screen to the end of
// the match.
bool c_MyApp::p_SeatInPlay(int seat) {
    if (seat == SEAT_FIRST || m_AppState < APP_FIRST_MATCH_STATE) return false;
    const int* p = p_Profile(SEAT_SLOTS[seat]);
    return p[PF_ACTIVE] == 1 && p[PF_KEY_SEAT] == 1;
}

bool c_MyApp::p_SeatsShared() { return p_SeatInPlay(SEAT_SECOND) || p_SeatInPlay(SEAT_THIRD); }

bool c_MyApp::p_AnyHeld(int action) { return p_PlayKeyAll(action, PLAY_WITH_STICK) != 0; }

namespace {
// Actions whose release frees the input locks and the options box's key latch.
const int LOCK_ACTIONS[] = {ACT_UP,      ACT_LEFT,    ACT_RIGHT,   ACT_DOWN,   ACT_BUTTON1, ACT_BUTTON2, ACT_BUTTON3,
                            ACT_BUTTON4, ACT_BUTTON5, ACT_BUTTON6, PAD_BACK_A, PAD_BACK_B,  ACT_BACK};
}  // namespace

bool c_MyApp::p_AnyActionHeld() {
    for (int action : LOCK_ACTIONS) {
        if (p_AnyHeld(action)) return true;
    }
    return false;
}

void c_MyApp::p_iCade(int on) {
    if (on == 1) {
        bb_input_EnableKeyboard();
        bb_Fuzebrix_iCadeControls = 1;
        while (bb_input_GetChar() != 0) {
        }
    } else {
        bb_input_DisableKeyboard();
        bb_Fuzebrix_iCadeControls = 0;
        for (int i = 0; i <= PAD_LAST_PRESSABLE; ++i) m_Pad[i] = PAD_RELEASED;
    }
}

// The left stick of a joystick: x right, y up, each -1..1.
void c_MyApp::p_JoyStick(int control, float& x, float& y) {
    x = bb_input_JoyX(0, control);
    y = bb_input_JoyY(0, control);
}
