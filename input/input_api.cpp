/*
 * Turns the application's questions about mouse buttons, fingers and joystick buttons into key
 * codes and puts them to the current device; positions, sticks and characters pass straight
 * through. The readers use bb_input_device without checking it, so bb_input_SetInputDevice must
 * have been given a device first. The keyboard switches bypass the device and go to the host.
 */
#include "input/input_api.h"

#include "host/bbgame.h"
#include "input/input_device.h"

c_InputDevice* bb_input_device = nullptr;

namespace {

// Mouse button b is key KEY_LMB + b.
bool MouseButtonKey(int button, int* key) {
    // Compared by subtraction, so a huge button number cannot overflow the sum. On false *key
    // stays unset, which is why both callers test the result before using it.
    if (button < 0 || button >= KEY_CODES - KEY_LMB) return false;
    *key = KEY_LMB + button;
    return true;
}

// Joystick buttons combine as button | KEY_JOY0 | unit * stride; done in
// unsigned arithmetic so that no argument can overflow.
int JoyButtonKey(int button, int unit) {
    // The result needs no range check here: the device answers false or 0 for a code it cannot be
    // asked about.
    return int(unsigned(button) | unsigned(KEY_JOY0) | unsigned(unit) * unsigned(JOY_KEY_STRIDE));
}

}  // namespace

void bb_input_InitGlobals() { bb_input_device = nullptr; }

// Stores the pointer only; a device set earlier is not deleted.
int bb_input_SetInputDevice(c_InputDevice* device) {
    bb_input_device = device;
    return 0;
}

bool bb_input_KeyDown(int key) { return bb_input_device->p_KeyDown(key); }
int bb_input_KeyHit(int key) { return bb_input_device->p_KeyHit(key); }
int bb_input_GetChar() { return bb_input_device->p_GetChar(); }

bool bb_input_MouseDown(int button) {
    int key;
    return MouseButtonKey(button, &key) && bb_input_device->p_KeyDown(key);
}

int bb_input_MouseHit(int button) {
    int key;
    return MouseButtonKey(button, &key) ? bb_input_device->p_KeyHit(key) : 0;
}

float bb_input_MouseX() { return bb_input_device->p_MouseX(); }
float bb_input_MouseY() { return bb_input_device->p_MouseY(); }

bool bb_input_TouchDown(int finger) {
    // Any finger whose key lies among the queryable codes.
    if (finger <= KEY_NONE - KEY_TOUCH0 || finger >= KEY_CODES - KEY_TOUCH0) return false;
    return bb_input_device->p_KeyDown(KEY_TOUCH0 + finger);
}

float bb_input_TouchX(int finger) { return bb_input_device->p_TouchX(finger); }
float bb_input_TouchY(int finger) { return bb_input_device->p_TouchY(finger); }

bool bb_input_JoyDown(int button, int unit) { return bb_input_device->p_KeyDown(JoyButtonKey(button, unit)); }
int bb_input_JoyHit(int button, int unit) { return bb_input_device->p_KeyHit(JoyButtonKey(button, unit)); }
float bb_input_JoyX(int index, int unit) { return bb_input_device->p_JoyX(index, unit); }
float bb_input_JoyY(int index, int unit) { return bb_input_device->p_JoyY(index, unit); }

float bb_input_AccelX() { return bb_input_device->p_AccelX(); }
float bb_input_AccelY() { return bb_input_device->p_AccelY(); }

int bb_input_EnableKeyboard() {
    BBGame::_game->SetKeyboardEnabled(true);
    return 1;
}

int bb_input_DisableKeyboard() {
    BBGame::_game->SetKeyboardEnabled(false);
    return 1;
}
