// A small PNG writer whose output we control byte for byte: fixed zlib
// settings, one filter for every row, no time stamps or text chunks, and
// colours indexed in a palette when a picture has few of them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class PngColour { Grey = 0, Rgb = 2, GreyAlpha = 4, Rgba = 6 };

// PNG row filter types.
enum PngFilter { PNG_FILTER_NONE = 0, PNG_FILTER_SUB = 1, PNG_FILTER_UP = 2, PNG_FILTER_AVERAGE = 3, PNG_FILTER_PAETH = 4 };

// How rows are filtered and packed.
struct PngPacking {
    int filter;    // PngFilter, applied to every row
    int level;     // zlib level, 0 = stored blocks only
    int strategy;  // zlib strategy (Z_DEFAULT_STRATEGY, Z_RLE...)
    bool palette;  // an RGB or RGBA picture of at most 256 colours is written indexed
};

int PngChannels(PngColour colour);

// Writes pixels (rows top to bottom, channels as the colour type says). A
// decoder that keeps the file's own components reads back the same channels
// and values whatever the packing: an indexed RGBA picture carries an alpha
// for every palette entry, an indexed RGB picture none.
bool WritePng(const std::string& path, int width, int height, PngColour colour,
              const std::vector<uint8_t>& pixels, const PngPacking& packing);
// The same file in memory.
std::vector<uint8_t> EncodePng(int width, int height, PngColour colour, const std::vector<uint8_t>& pixels,
                               const PngPacking& packing);
