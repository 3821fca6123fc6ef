// The platform in use and the count of OpenGL contexts it has been asked to
// make. Kept apart from both platforms: the program chooses GLFW, a test the
// headless one.
#include "host/platform.h"

namespace {
Platform* g_platform = nullptr;
int g_graphicsSeq = 0;
}  // namespace

Platform* bbPlatform() { return g_platform; }
void bbSetPlatform(Platform* platform) { g_platform = platform; }

int bbGraphicsSeq() { return g_graphicsSeq; }
void bbNewGraphicsContext() { ++g_graphicsSeq; }
