// The desktop mapping of window-system input into the key codes and sticks
// of host events (host/keycodes.h), as pure functions that the host's
// callbacks call; the input device above takes the events as they come.
#pragma once
#include "host/gamepad_layout.h"

constexpr int JOY_AXES_READ = JOY_GAMEPAD_AXES;  // raw axes of a joystick that are read

// A GLFW 2 key code to the input device's key code, or 0 for a key that has
// none: digits and letters keep their code, codes 32..316 go through the
// translation table.
int bbTransKey(int glfwKey);

// The character a key press types besides its key-down, or 0.
int bbKeyToChar(int key);

// The two sticks and the z values of a joystick from its first raw axes
// (`count` is the number it reports, at most JOY_AXES_READ of them read).
void bbJoyAxesToSticks(const float* axes, int count, float* joyx, float* joyy, float* joyz);
