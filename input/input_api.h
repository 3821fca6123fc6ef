// The application's view of the input device: free functions on the current
// device, bb_input_device.
#pragma once

class c_InputDevice;

extern c_InputDevice* bb_input_device;

// Clears the module's globals (part of bbInit).
void bb_input_InitGlobals();

int bb_input_SetInputDevice(c_InputDevice* device);

bool bb_input_KeyDown(int key);
int bb_input_KeyHit(int key);
int bb_input_GetChar();

// Mouse button 0 left, 1 right, 2 middle.
bool bb_input_MouseDown(int button);
int bb_input_MouseHit(int button);
float bb_input_MouseX();
float bb_input_MouseY();

bool bb_input_TouchDown(int finger);
float bb_input_TouchX(int finger);
float bb_input_TouchY(int finger);

// Button `button` of joystick `unit`; stick `index` 0 or 1.
bool bb_input_JoyDown(int button, int unit);
int bb_input_JoyHit(int button, int unit);
float bb_input_JoyX(int index, int unit);
float bb_input_JoyY(int index, int unit);

float bb_input_AccelX();
float bb_input_AccelY();

// Asks the host for (or to hide) an on-screen keyboard.
int bb_input_EnableKeyboard();
int bb_input_DisableKeyboard();
