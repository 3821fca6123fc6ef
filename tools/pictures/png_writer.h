// A small PNG writer whose output we control byte for byte: fixed zlib
// settings, one filter for every row, no time stamps or text chunks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class PngColour { Grey = 0, Rgb = 2, GreyAlpha = 4, Rgba = 6 };

// How rows are filtered and packed. The game decodes one picture per frame,
// so the data files trade file size for decoding speed.
struct PngPacking {
    int filter;    // PNG filter type applied to every row (0 none, 1 sub, 2 up)
    int level;     // zlib level, 0 = stored blocks only
    int strategy;  // zlib strategy (Z_DEFAULT_STRATEGY, Z_RLE...)
};

int PngChannels(PngColour colour);

// Writes pixels (rows top to bottom, channels as the colour type says).
bool WritePng(const std::string& path, int width, int height, PngColour colour,
              const std::vector<uint8_t>& pixels, const PngPacking& packing);
