// The layout in which the platform presents a recognised gamepad, defined
// once for the platform (host/glfw_platform.cpp), the desktop mapping, the
// game's action table (game/input/game_actions.cpp) and the tests: button
// numbers and the order of the six axes.
#pragma once

// Buttons: face buttons and shoulders, back, start, the d-pad as left, up,
// right, down, two unused numbers and the guide button.
enum JoyButton {
    JOY_A = 0,
    JOY_B = 1,
    JOY_X = 2,
    JOY_Y = 3,
    JOY_LEFT_SHOULDER = 4,
    JOY_RIGHT_SHOULDER = 5,
    JOY_BACK = 6,
    JOY_START = 7,
    JOY_LEFT = 8,
    JOY_UP = 9,
    JOY_RIGHT = 10,
    JOY_DOWN = 11,
    JOY_GUIDE = 14,
    JOY_GAMEPAD_BUTTONS = 15,
};

// Axes: the left stick's x and y (up positive), the left trigger, the right
// stick's x and y (up positive), the right trigger; so that the desktop
// mapping's six-axis layout gives stick 0, stick 1 and the triggers as z.
enum JoyAxis {
    JOY_AXIS_LEFT_X = 0,
    JOY_AXIS_LEFT_Y = 1,
    JOY_AXIS_LEFT_TRIGGER = 2,
    JOY_AXIS_RIGHT_X = 3,
    JOY_AXIS_RIGHT_Y = 4,
    JOY_AXIS_RIGHT_TRIGGER = 5,
    JOY_GAMEPAD_AXES = 6,
};
