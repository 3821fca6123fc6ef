/*
 * Gathers host events between updates into state that the application reads during one. Mouse
 * buttons, fingers and joystick buttons share the key arrays with the keyboard, so a press from
 * each of them sets m_KeyDown and records a hit. p_BeginUpdate polls the joysticks, the
 * application then reads, and p_EndUpdate clears hits and characters and carries out the delayed
 * releases.
 */
#include "input/input_device.h"

#include <cstdio>

#include "host/bbgame.h"

namespace {

// Every key array index; events outside it are dropped.
bool InKeyArray(int key) { return key >= 0 && key < KEY_CODES; }
// Codes the application may ask about.
bool Queryable(int key) { return key > KEY_NONE && key < KEY_CODES; }
bool ValidFinger(int finger) { return finger >= 0 && finger < TOUCH_FINGERS; }
bool ValidStick(int index, int unit) {
    return index >= 0 && index < JOY_STICKS && unit >= 0 && unit < INPUT_JOYSTICKS;
}

// The left mouse button and finger 0 are one pointer: pressing or releasing
// either also acts on the other.
int MirrorOf(int key) {
    // PressKey and ReleaseKey use the result as a condition, so KEY_NONE has to be zero to mean
    // "no mirror".
    if (key == KEY_LMB) return KEY_TOUCH0;
    if (key == KEY_TOUCH0) return KEY_LMB;
    return KEY_NONE;
}

}  // namespace

std::string c_JoyState::debug() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "c_JoyState x=%g,%g y=%g,%g", m_JoyX[0], m_JoyX[1], m_JoyY[0], m_JoyY[1]);
    return buf;
}

// Leaves m_Present alone; p_BeginUpdate sets it after this call.
void c_JoyState::p_Release() {
    for (int i = 0; i < JOY_STICKS; ++i) m_JoyX[i] = m_JoyY[i] = m_JoyZ[i] = 0;
    for (bool& b : m_Buttons) b = false;
}

c_InputDevice* c_InputDevice::m_new() {
    for (c_JoyState& joy : m_JoyStates) joy.m_new();
    return this;
}

void c_InputDevice::p_KeyEvent(int event, int data) {
    switch (event) {
    case BBGameEvent::KeyDown:
        // Checked here because PressKey and ReleaseKey index the key arrays unchecked.
        if (InKeyArray(data)) PressKey(data);
        break;
    case BBGameEvent::KeyUp:
        if (InKeyArray(data)) ReleaseKey(data);
        break;
    case BBGameEvent::KeyChar: QueueChar(data); break;
    default: break;
    }
}

void c_InputDevice::p_MouseEvent(int event, int data, float x, float y) {
    // Mouse button b is key KEY_LMB + b; checked before adding so nothing overflows.
    bool button = data >= 0 && data < KEY_CODES - KEY_LMB;
    switch (event) {
    case BBGameEvent::MouseDown:
        if (!button) return;
        PressKey(KEY_LMB + data);
        // Runs even when PressKey ignored a button already held, so the position stays current.
        MovePointer(x, y);
        break;
    case BBGameEvent::MouseUp:
        if (button) ReleaseKey(KEY_LMB + data);
        break;
    case BBGameEvent::MouseMove: MovePointer(x, y); break;
    default: break;
    }
}

void c_InputDevice::p_TouchEvent(int event, int data, float x, float y) {
    if (!ValidFinger(data)) return;
    switch (event) {
    case BBGameEvent::TouchDown:
        PressKey(KEY_TOUCH0 + data);
        MoveFinger(data, x, y);
        break;
    case BBGameEvent::TouchUp: ReleaseKey(KEY_TOUCH0 + data); break;
    case BBGameEvent::TouchMove: MoveFinger(data, x, y); break;
    default: break;
    }
}

void c_InputDevice::p_MotionEvent(int event, int data, float x, float y, float z) {
    if (event != BBGameEvent::MotionAccel) return;
    m_AccelX = x;
    m_AccelY = y;
    m_AccelZ = z;
}

void c_InputDevice::p_PutKeyHit(int key) {
    // The count and the queue entry are made together or not at all: p_EndUpdate zeroes only the
    // counts of queued keys, so a count without an entry would never be cleared.
    if (m_KeyHitPut == KEY_HIT_QUEUE_LENGTH || !InKeyArray(key)) return;
    m_KeyHit[key] += 1;
    m_KeyHitQueue[m_KeyHitPut] = key;
    m_KeyHitPut += 1;
}

// A key already held gives no new hit (auto-repeat); a key whose release is
// still latched is pressed anew.
void c_InputDevice::PressKey(int key) {
    // Down, up, down between two updates gives two hits: the release is only latched, so the
    // second press passes this test, and HoldKey clears the latch so that the key stays down after
    // the update.
    if (m_KeyDown[key] && !m_ReleaseLatched[key]) return;
    HoldKey(key);
    if (int mirror = MirrorOf(key)) HoldKey(mirror);
}

void c_InputDevice::ReleaseKey(int key) {
    if (!m_KeyDown[key] || m_ReleaseLatched[key]) return;
    LetGoKey(key);
    if (int mirror = MirrorOf(key)) LetGoKey(mirror);
}

void c_InputDevice::HoldKey(int key) {
    m_KeyDown[key] = true;
    m_ReleaseLatched[key] = false;
    // The flag keeps a key from entering the queue twice before p_EndUpdate empties it.
    if (!m_Unseen[key]) {
        m_Unseen[key] = true;
        m_UnseenQueue[m_UnseenPut++] = key;
    }
    p_PutKeyHit(key);
}

// A key no update has seen down stays down until the next update ends.
void c_InputDevice::LetGoKey(int key) {
    // After a press and release between two updates, the next update reads the key as down with
    // one hit, and p_EndUpdate then lifts it.
    if (m_Unseen[key]) {
        m_ReleaseLatched[key] = true;
    } else {
        m_KeyDown[key] = false;
    }
}

void c_InputDevice::QueueChar(int character) {
    // With 32 characters waiting, the 33rd is dropped and the earlier ones are kept.
    if (m_CharPut == CHAR_QUEUE_LENGTH) return;
    m_CharQueue[m_CharPut] = character;
    m_CharPut += 1;
}

void c_InputDevice::MovePointer(float x, float y) {
    m_MouseX = x;
    m_MouseY = y;
    m_TouchX[0] = x;
    m_TouchY[0] = y;
}

void c_InputDevice::MoveFinger(int finger, float x, float y) {
    // Finger 0 also moves the mouse position, as the two are one pointer.
    if (finger == 0) {
        MovePointer(x, y);
        return;
    }
    m_TouchX[finger] = x;
    m_TouchY[finger] = y;
}

void c_InputDevice::p_BeginUpdate() {
    for (int unit = 0; unit < INPUT_JOYSTICKS; ++unit) {
        c_JoyState& joy = m_JoyStates[unit];
        const bool present = BBGame::_game->PollJoystick(unit, joy.m_JoyX, joy.m_JoyY, joy.m_JoyZ, joy.m_Buttons);
        // Absent now and at the last poll: already released, so there is nothing to do.
        if (!present && !joy.m_Present) continue;
        // Must come before ButtonsToKeys, which turns the cleared buttons into released keys.
        if (!present) joy.p_Release();
        joy.m_Present = present;
        ButtonsToKeys(unit);
    }
}

// Joystick buttons reach the key state as a level, once per update.
void c_InputDevice::ButtonsToKeys(int unit) {
    const c_JoyState& joy = m_JoyStates[unit];
    for (int b = 0; b < JOY_BUTTONS; ++b) {
        int key = KEY_JOY0 + JOY_KEY_STRIDE * unit + b;
        if (!joy.m_Buttons[b]) {
            // Joystick keys skip the release latch, since they change here just before the
            // application reads them.
            m_KeyDown[key] = false;
        } else if (!m_KeyDown[key]) {
            m_KeyDown[key] = true;
            p_PutKeyHit(key);
        }
    }
}

void c_InputDevice::p_EndUpdate() {
    // Walks the queue rather than the whole array; a key queued twice is simply zeroed twice.
    for (int i = 0; i < m_KeyHitPut; ++i) m_KeyHit[m_KeyHitQueue[i]] = 0;
    for (int i = 0; i < m_UnseenPut; ++i) {
        const int key = m_UnseenQueue[i];
        if (m_ReleaseLatched[key]) m_KeyDown[key] = false;
        m_ReleaseLatched[key] = false;
        m_Unseen[key] = false;
    }
    m_UnseenPut = 0;
    m_KeyHitPut = 0;
    m_CharGet = 0;
    m_CharPut = 0;
}

bool c_InputDevice::p_KeyDown(int key) const { return Queryable(key) && m_KeyDown[key]; }

// Reading does not use up the hits: repeated calls in one update return the same count.
int c_InputDevice::p_KeyHit(int key) const { return Queryable(key) ? m_KeyHit[key] : 0; }

// Takes one character per call; 0 means that none is left.
int c_InputDevice::p_GetChar() {
    if (m_CharGet == m_CharPut) return 0;
    int character = m_CharQueue[m_CharGet];
    m_CharGet += 1;
    return character;
}

float c_InputDevice::p_TouchX(int finger) const { return ValidFinger(finger) ? m_TouchX[finger] : 0.f; }
float c_InputDevice::p_TouchY(int finger) const { return ValidFinger(finger) ? m_TouchY[finger] : 0.f; }

float c_InputDevice::p_JoyX(int index, int unit) const {
    return ValidStick(index, unit) ? m_JoyStates[unit].m_JoyX[index] : 0.f;
}

float c_InputDevice::p_JoyY(int index, int unit) const {
    return ValidStick(index, unit) ? m_JoyStates[unit].m_JoyY[index] : 0.f;
}

bool c_InputDevice::p_SetKeyboardEnabled(bool enabled) {
    BBGame::_game->SetKeyboardEnabled(enabled);
    return true;
}

std::string c_InputDevice::debug() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "c_InputDevice hits=%d chars=%d/%d mouse=%g,%g", m_KeyHitPut, m_CharGet,
                  m_CharPut, m_MouseX, m_MouseY);
    return buf;
}
