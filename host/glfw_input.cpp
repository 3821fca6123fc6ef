// The host's input callbacks: window-system keys, characters, mouse and
// joysticks turned into host events through the desktop mapping's tables
// (input/desktop_mapping.h).
#include "host/glfw_game.h"
#include "input/desktop_mapping.h"
#include "input/keycodes.h"

namespace {
constexpr int MOUSE_BUTTONS = 3;    // left, right, middle; the rest are ignored
constexpr int MOVE_NO_BUTTON = -1;  // the button argument of a pointer move
}  // namespace

void BBGlfwGame::OnKey(int key, int action) {
    key = bb_input_TransKey(key);
    if (!key) return;
    if (action == GLFW2_RELEASE) {
        KeyEvent(BBGameEvent::KeyUp, key);
        return;
    }
    KeyEvent(BBGameEvent::KeyDown, key);
    if (int chr = bb_input_KeyToChar(key)) KeyEvent(BBGameEvent::KeyChar, chr);
}

void BBGlfwGame::OnChar(int character, int action) {
    if (action == GLFW2_PRESS) KeyEvent(BBGameEvent::KeyChar, character);
}

void BBGlfwGame::OnMouseButton(int button, int action) {
    if (button < 0 || button >= MOUSE_BUTTONS) return;
    int x, y;
    bbPlatform()->GetMousePos(&x, &y);
    MouseEvent(action == GLFW2_PRESS ? BBGameEvent::MouseDown : BBGameEvent::MouseUp, button, float(x), float(y));
}

void BBGlfwGame::OnMousePos(int x, int y) { MouseEvent(BBGameEvent::MouseMove, MOVE_NO_BUTTON, float(x), float(y)); }

bool BBGlfwGame::PollJoystick(int port, float* joyx, float* joyy, float* joyz, bool* buttons) {
    Platform* p = bbPlatform();
    if (!p->JoystickPresent(port)) return false;
    float a[JOY_AXES_READ] = {};
    bb_input_JoyAxesToSticks(a, p->JoystickAxes(port, a, JOY_AXES_READ), joyx, joyy, joyz);
    unsigned char pressed[JOY_BUTTONS] = {};
    int count = p->JoystickButtons(port, pressed, JOY_BUTTONS);
    for (int b = 0; b < JOY_BUTTONS && b < count; ++b) buttons[b] = pressed[b] != 0;
    return true;
}
