#include "host/glfw_game.h"

// Sound decoding arrives with the audio device; until then no file decodes.
unsigned char* BBGlfwGame::LoadAudioData(const String&, int*, int*, int*, int*) { return nullptr; }
