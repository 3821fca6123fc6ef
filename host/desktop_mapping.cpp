// The desktop mapping's tables: window-system key codes to host key codes, the characters some keys type, and the stick layout of
// a joystick by its axis count. The host's callbacks (host/glfw_input.cpp)
// apply them.
#include "host/desktop_mapping.h"

#include "host/gamepad_layout.h"
#include "host/platform.h"
#include "host/keycodes.h"

namespace {

// These bounds both size the table and guard its lookup in bbTransKey, so a key added outside them
// needs the bounds moved too.
constexpr int TRANSLATED_FIRST = GLFW2_KEY_SPACE;
constexpr int TRANSLATED_LAST = GLFW2_KEY_KP_DECIMAL;

// Digits and letters have the same code in both numberings.
bool SameInBothNumberings(int key) {
    return (key >= KEY_0 && key <= KEY_9) || (key >= KEY_A && key <= KEY_Z);
}

// Indexed by window-system code, holding host codes. Entries not assigned below stay 0, which
// bbTransKey returns for an unknown key. Elements are unsigned char, so a host code above 255
// would not fit.
struct KeyTable {
    unsigned char code[TRANSLATED_LAST + 1] = {};
    constexpr KeyTable() {
        code[GLFW2_KEY_SPACE] = KEY_SPACE;
        // Both characters of one physical key lead to the same host code, as with the backquote
        // and tilde below.
        code[int('"')] = KEY_QUOTES;
        code[int('\'')] = KEY_QUOTES;
        code[int(',')] = KEY_COMMA;
        code[int('-')] = KEY_MINUS;
        code[int('.')] = KEY_PERIOD;
        code[int('/')] = KEY_SLASH;
        code[int(';')] = KEY_SEMICOLON;
        code[int('=')] = KEY_EQUALS;
        code[int('[')] = KEY_OPENBRACKET;
        code[int('\\')] = KEY_BACKSLASH;
        code[int(']')] = KEY_CLOSEBRACKET;
        code[int('`')] = KEY_TILDE;
        code[int('~')] = KEY_TILDE;
        code[GLFW2_KEY_ESC] = KEY_ESCAPE;
        // Relies on F1 to F12 being consecutive in both numberings: i = 2 maps F3 to KEY_F1 + 2.
        for (int i = 0; i <= GLFW2_KEY_F12 - GLFW2_KEY_F1; ++i) code[GLFW2_KEY_F1 + i] = (unsigned char)(KEY_F1 + i);
        code[GLFW2_KEY_UP] = KEY_UP;
        code[GLFW2_KEY_DOWN] = KEY_DOWN;
        code[GLFW2_KEY_LEFT] = KEY_LEFT;
        code[GLFW2_KEY_RIGHT] = KEY_RIGHT;
        // Left and right modifiers merge here, so later code cannot tell them apart.
        code[GLFW2_KEY_LSHIFT] = KEY_SHIFT;
        code[GLFW2_KEY_RSHIFT] = KEY_SHIFT;
        code[GLFW2_KEY_LCTRL] = KEY_CONTROL;
        code[GLFW2_KEY_RCTRL] = KEY_CONTROL;
        code[GLFW2_KEY_TAB] = KEY_TAB;
        code[GLFW2_KEY_ENTER] = KEY_ENTER;
        code[GLFW2_KEY_BACKSPACE] = KEY_BACKSPACE;
        code[GLFW2_KEY_INSERT] = KEY_INSERT;
        code[GLFW2_KEY_DEL] = KEY_DELETE;
        code[GLFW2_KEY_PAGEUP] = KEY_PAGEUP;
        code[GLFW2_KEY_PAGEDOWN] = KEY_PAGEDOWN;
        code[GLFW2_KEY_HOME] = KEY_HOME;
        code[GLFW2_KEY_END] = KEY_END;
        // The keypad digits likewise need unbroken runs in both numberings.
        for (int i = 0; i <= GLFW2_KEY_KP_9 - GLFW2_KEY_KP_0; ++i) code[GLFW2_KEY_KP_0 + i] = (unsigned char)(KEY_NUM0 + i);
        code[GLFW2_KEY_KP_DIVIDE] = KEY_NUMDIVIDE;
        code[GLFW2_KEY_KP_MULTIPLY] = KEY_NUMMULTIPLY;
        code[GLFW2_KEY_KP_SUBTRACT] = KEY_NUMSUBTRACT;
        code[GLFW2_KEY_KP_ADD] = KEY_NUMADD;
        code[GLFW2_KEY_KP_DECIMAL] = KEY_NUMDECIMAL;
    }
};

// Being constexpr, the table is filled at compile time, and an index outside it in the constructor
// stops the build.
constexpr KeyTable KEY_TABLE;

// Axis layouts of a joystick by its axis count: which raw axis feeds
// x[0], x[1], y[0], y[1], z[0], z[1] (-1 for none).
constexpr int NO_AXIS = -1;
// Fields are indexes into the raw axis array; the digit in each name is the element of the output
// array it feeds.
struct AxisLayout {
    int x0, x1, y0, y1, z0, z1;
};
constexpr int FOUR_AXES = 4;
constexpr int FIVE_AXES = 5;
constexpr AxisLayout FOUR_AXIS_LAYOUT = {0, 3, 1, 2, NO_AXIS, 5};
constexpr AxisLayout FIVE_AXIS_LAYOUT = {0, 4, 1, 3, 2, 5};
// Six axes or more: the gamepad layout's sticks and triggers.
constexpr AxisLayout OTHER_AXES = {JOY_AXIS_LEFT_X,  JOY_AXIS_RIGHT_X,      JOY_AXIS_LEFT_Y,
                                   JOY_AXIS_RIGHT_Y, JOY_AXIS_LEFT_TRIGGER, JOY_AXIS_RIGHT_TRIGGER};

// Only the exact counts four and five have their own layouts; any other count gets OTHER_AXES.
const AxisLayout& LayoutFor(int axes) {
    if (axes == FOUR_AXES) return FOUR_AXIS_LAYOUT;
    if (axes == FIVE_AXES) return FIVE_AXIS_LAYOUT;
    return OTHER_AXES;
}

// NO_AXIS must be tested before indexing, since it is -1; a missing axis reads as 0, as if at
// rest.
float Axis(const float* a, int index) { return index == NO_AXIS ? 0.f : a[index]; }

}  // namespace

int bbTransKey(int key) {
    // Digits and letters have no table entries, so without this early return they would come out
    // as 0.
    if (SameInBothNumberings(key)) return key;
    // Codes outside the range, negative ones included, never reach the array and give 0.
    if (key >= TRANSLATED_FIRST && key <= TRANSLATED_LAST) return KEY_TABLE.code[key];
    return 0;
}

// Takes host key codes, so a window-system key has to go through bbTransKey first. A result of 0
// means the key types no character by this route, which includes letters and digits.
int bbKeyToChar(int key) {
    switch (key) {
    case KEY_BACKSPACE:
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_ESCAPE: return key;
    case KEY_PAGEUP:
    case KEY_PAGEDOWN:
    case KEY_END:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
    // Navigation keys keep their code and gain the offset bits, which mark them apart from
    // ordinary characters.
    case KEY_INSERT: return key | CHAR_NAV_OFFSET;
    case KEY_DELETE: return CHAR_DELETE;
    default: return 0;
    }
}

// The count only selects the layout, and values are copied unscaled. Each output array must have
// room for two elements. With five axes, joyx[1] takes axes[4], joyy[1] takes axes[3] and joyz[0]
// takes axes[2].
void bbJoyAxesToSticks(const float* axes, int count, float* joyx, float* joyy, float* joyz) {
    const AxisLayout& l = LayoutFor(count);
    joyx[0] = Axis(axes, l.x0);
    joyx[1] = Axis(axes, l.x1);
    joyy[0] = Axis(axes, l.y0);
    joyy[1] = Axis(axes, l.y1);
    joyz[0] = Axis(axes, l.z0);
    joyz[1] = Axis(axes, l.z1);
}
