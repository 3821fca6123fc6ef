// The window system through GLFW 3, presented with the behaviour of the GLFW 2
// host (see platform.h). The only part of the program that includes GLFW.
#pragma once
#include "host/platform.h"

// Creates the GLFW-backed platform; one per process.
Platform* bbCreateGlfwPlatform();

// GLFW 3 key code to the GLFW 2 numbering (GLFW2_KEY_UNKNOWN when none).
int bbGlfw3KeyToGlfw2(int glfw3Key);
