// Decoding picture files with stb_image, keeping the file's own number of
// components (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA). The decoder itself
// comes from libstb, so no implementation macro is defined here.
#include <stb/stb_image.h>

#include <cstdio>

#include "graphics/renderer.h"
#include "host/bbgame.h"

unsigned char* gxtkLoadImageData(const String& path, int* width, int* height, int* depth) {
    FILE* f = BBGame::_game ? BBGame::_game->OpenFile(path, u"rb") : nullptr;
    if (!f) return nullptr;
    unsigned char* pixels = stbi_load_from_file(f, width, height, depth, 0);
    std::fclose(f);
    return pixels;
}
