// The input device: the host's key, mouse, touch and motion events and the
// polled joysticks turned into the state the application reads during its
// update (keys down, hits since the last update, typed characters, pointer
// and finger positions, accelerometer, sticks).
#pragma once
#include "host/error.h"
#include "host/keycodes.h"

constexpr int JOY_STICKS = 2;          // sticks (and z values) per joystick
constexpr int INPUT_JOYSTICKS = 4;     // joysticks 0..3
constexpr int KEY_HIT_QUEUE_LENGTH = 33;
constexpr int CHAR_QUEUE_LENGTH = 32;

static_assert(KEY_JOY0 + INPUT_JOYSTICKS * JOY_KEY_STRIDE <= KEY_TOUCH0, "joystick buttons overlap the fingers");
static_assert(JOY_BUTTONS <= JOY_KEY_STRIDE, "joystick buttons overlap the next joystick");
static_assert(KEY_TOUCH0 + TOUCH_FINGERS <= KEY_BACK, "fingers overlap the back request");
static_assert(KEY_CLOSE < KEY_CODES, "close request outside the key codes");

// One joystick's last polled state.
class c_JoyState : public bbObject {
public:
    float m_JoyX[JOY_STICKS] = {};
    float m_JoyY[JOY_STICKS] = {};
    float m_JoyZ[JOY_STICKS] = {};
    bool m_Buttons[JOY_BUTTONS] = {};
    bool m_Present = false;  // answered the last poll

    c_JoyState* m_new() { return this; }
    // Buttons up, sticks and triggers centred: the state of an absent joystick.
    void p_Release();
    std::string debug() const override;
};

class c_InputDevice : public bbObject {
public:
    c_JoyState m_JoyStates[INPUT_JOYSTICKS];
    bool m_KeyDown[KEY_CODES] = {};
    int m_KeyHitPut = 0;
    int m_KeyHitQueue[KEY_HIT_QUEUE_LENGTH] = {};
    int m_KeyHit[KEY_CODES] = {};
    int m_CharGet = 0;
    int m_CharPut = 0;
    int m_CharQueue[CHAR_QUEUE_LENGTH] = {};
    float m_MouseX = 0, m_MouseY = 0;
    float m_TouchX[TOUCH_FINGERS] = {};
    float m_TouchY[TOUCH_FINGERS] = {};
    float m_AccelX = 0, m_AccelY = 0, m_AccelZ = 0;

    c_InputDevice* m_new();

    // Host events (event codes of BBGameEvent). A code outside the device's
    // arrays is ignored.
    void p_KeyEvent(int event, int data);
    void p_MouseEvent(int event, int data, float x, float y);
    void p_TouchEvent(int event, int data, float x, float y);
    void p_MotionEvent(int event, int data, float x, float y, float z);

    // Records one hit of `key`; the hit is dropped when the queue is full.
    void p_PutKeyHit(int key);
    // Polls every joystick and turns its buttons into key state. A joystick
    // that goes absent (unplugged) is released once: its buttons come up and
    // its sticks centre, so nothing stays held; it works again when it is back.
    void p_BeginUpdate();
    // Forgets this update's hits and characters.
    void p_EndUpdate();

    bool p_KeyDown(int key) const;
    int p_KeyHit(int key) const;
    int p_GetChar();
    float p_MouseX() const { return m_MouseX; }
    float p_MouseY() const { return m_MouseY; }
    float p_TouchX(int finger) const;
    float p_TouchY(int finger) const;
    float p_JoyX(int index, int unit) const;
    float p_JoyY(int index, int unit) const;
    float p_AccelX() const { return m_AccelX; }
    float p_AccelY() const { return m_AccelY; }
    float p_AccelZ() const { return m_AccelZ; }
    bool p_SetKeyboardEnabled(bool enabled);

    std::string debug() const override;

private:
    void PressKey(int key);
    void ReleaseKey(int key);
    void QueueChar(int character);
    void MovePointer(float x, float y);
    void MoveFinger(int finger, float x, float y);
    void ButtonsToKeys(int unit);
};
