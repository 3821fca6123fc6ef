// Decoding picture files with stb_image, keeping the file's own number of
// components (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA). The decoder itself
// comes from libstb, so no implementation macro is defined here.
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/picture_file.h"
#include "graphics/png_check.h"
#include "graphics/renderer.h"
#include "host/bbgame.h"
#include "host/files.h"

DecodedPicture gxtkReadPicture(const String& path) {
    DecodedPicture picture;
    FILE* f = BBGame::_game ? BBGame::_game->OpenFile(bb_data_FixDataPath(path), u"rb") : nullptr;
    if (!f) return picture;
    // The header first: a forged size must not make the decoder allocate,
    // nor a forged chunk length (stb_image reserves it before reading). The
    // size is read from the header here, for every colour type: the
    // decoder's own header check refuses some huge pictures (four channels
    // sooner than one) and would give the wrong reason.
    int width = 0, height = 0, depth = 0;
    if (!PngChunksFit(f) || !PngHeaderSize(f, &width, &height)) {
        picture.fault = PICTURE_UNREADABLE;
    } else if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
        picture.fault = PICTURE_TOO_LARGE;
        picture.width = width;
        picture.height = height;
    } else if (!stbi_info_from_file(f, &width, &height, &depth)) {
        picture.fault = PICTURE_UNREADABLE;
    } else {
        picture.pixels = stbi_load_from_file(f, &picture.width, &picture.height, &picture.depth, 0);
        picture.fault = picture.pixels ? PICTURE_OK : PICTURE_UNREADABLE;
    }
    std::fclose(f);
    return picture;
}

std::string gxtkDataFileName(const String& path) {
    const String fixed = bb_data_FixDataPath(path);
    return bbUtf8(BBGame::_game ? BBGame::_game->PathToFilePath(fixed) : fixed);
}

void gxtkDiscardPicture(DecodedPicture& picture) {
    std::free(picture.pixels);
    picture.pixels = nullptr;
}

std::string gxtkPictureFaultText(const DecodedPicture& picture) {
    switch (picture.fault) {
    case PICTURE_OK: break;
    case PICTURE_MISSING: return "no such file";
    case PICTURE_TOO_LARGE:
        return std::to_string(picture.width) + " x " + std::to_string(picture.height) +
               " pixels, more than the largest picture the game uses (" + std::to_string(MAX_PICTURE_SIDE) +
               " on a side)";
    case PICTURE_UNREADABLE: return "not a picture that can be read, or damaged";
    }
    return "";
}

unsigned char* gxtkLoadImageData(const String& path, int* width, int* height, int* depth) {
    DecodedPicture picture = gxtkReadPicture(path);
    if (!picture.pixels) return nullptr;
    *width = picture.width;
    *height = picture.height;
    *depth = picture.depth;
    return picture.pixels;
}
