// Reading a picture file into pixels, with the reason when it cannot be read.
// Used on the main thread and on the loader's worker thread alike: it touches
// no OpenGL and no shared state.
#pragma once
#include <string>

#include "host/bbstring.h"

// No picture the game uses has a side above this; a file that says it has is
// refused from its header, before any pixel is decoded.
constexpr int MAX_PICTURE_SIDE = 4096;

enum PictureFault {
    PICTURE_OK = 0,
    PICTURE_MISSING,     // the file cannot be opened
    PICTURE_TOO_LARGE,   // a side above MAX_PICTURE_SIDE
    PICTURE_UNREADABLE,  // not a picture the decoder can read, or damaged
};

struct DecodedPicture {
    unsigned char* pixels = nullptr;  // from malloc; the receiver frees or adopts it
    int width = 0, height = 0;
    int depth = 0;                    // bytes per pixel, as the file holds them
    bool premultiplied = false;
    PictureFault fault = PICTURE_MISSING;
};

// The file a game or scheme path reads, as it is named on disk
// ("common/icons.png" -> "./data/common/icons.png").
std::string gxtkDataFileName(const String& path);
// Decodes the file a game path names (after the data-path rule, so a scheme
// path such as "grelm://data/menu.png" reads the same file).
DecodedPicture gxtkReadPicture(const String& path);
// Premultiplies the colour of depths 2 and 4 by alpha in place, once.
void gxtkPremultiply(DecodedPicture& picture);
// Frees the pixels of a picture that nobody adopted.
void gxtkDiscardPicture(DecodedPicture& picture);
// Why a picture could not be read ("no such file", ...); empty when it was.
std::string gxtkPictureFaultText(const DecodedPicture& picture);
