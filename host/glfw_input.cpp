// The host's input callbacks: window-system keys, characters, mouse and
// joysticks turned into host events through the desktop mapping's tables
// (host/desktop_mapping.h).
#include "host/glfw_game.h"
#include "host/desktop_mapping.h"
#include "host/keycodes.h"

namespace {
constexpr int MOUSE_BUTTONS = 3;    // left, right, middle; the rest are ignored
constexpr int MOVE_NO_BUTTON = -1;  // the button argument of a pointer move
}  // namespace

void BBGlfwGame::HoldOverKeys() {
    Platform* p = bbPlatform();
    const double now = p->GetTime();
    for (int k = 0; k <= GLFW2_KEY_LAST; ++k) {
        // One still held over from an earlier change keeps its deadline.
        if (bbTransKey(k) && p->KeyPressed(k)) _heldOverUntil[k] = now + HELD_OVER_FIRST_WAIT;
    }
}

void BBGlfwGame::ReleaseLapsedKeys() {
    const double now = bbPlatform()->GetTime();
    for (int k = 0; k <= GLFW2_KEY_LAST; ++k) {
        if (_heldOverUntil[k] == NOT_HELD_OVER || now <= _heldOverUntil[k]) continue;
        _heldOverUntil[k] = NOT_HELD_OVER;
        KeyEvent(BBGameEvent::KeyUp, bbTransKey(k));
    }
}

void BBGlfwGame::OnKey(int glfwKey, int action) {
    const int key = bbTransKey(glfwKey);
    if (!key) return;
    if (glfwKey >= 0 && glfwKey <= GLFW2_KEY_LAST && _heldOverUntil[glfwKey] != NOT_HELD_OVER) {
        _heldOverUntil[glfwKey] = action == GLFW2_RELEASE ? NOT_HELD_OVER : bbPlatform()->GetTime() + HELD_OVER_REPEAT_WAIT;
    }
    if (action == GLFW2_RELEASE) {
        KeyEvent(BBGameEvent::KeyUp, key);
        return;
    }
    KeyEvent(BBGameEvent::KeyDown, key);  // a key already down gives no new hit
    if (int chr = bbKeyToChar(key)) KeyEvent(BBGameEvent::KeyChar, chr);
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
    bbJoyAxesToSticks(a, p->JoystickAxes(port, a, JOY_AXES_READ), joyx, joyy, joyz);
    unsigned char pressed[JOY_BUTTONS] = {};
    int count = p->JoystickButtons(port, pressed, JOY_BUTTONS);
    for (int b = 0; b < JOY_BUTTONS && b < count; ++b) buttons[b] = pressed[b] != 0;
    return true;
}
