// The OpenGL headers and the one test every OpenGL call of the graphics code
// passes: a context must be current. Without one (the headless platform, or
// between windows) batches still form and counters still move, so game logic
// and tests run without a display.
#pragma once
#include <GL/gl.h>

#include "host/platform.h"

inline bool gxtkHasGLContext() {
    Platform* platform = bbPlatform();
    return platform && platform->HasGLContext();
}
