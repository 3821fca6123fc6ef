// The generator's PNG writer: compressed and indexed files decode to the very
// pixels, and the very number of components, that stored files give.
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pictures/png_writer.h"

namespace {

// Encodes made-up pixels with EncodePng under different packings, decodes the file with stb_image
// and expects the same pixels back, so a separate reader judges the writer. Picture supplies
// repeatable input with a chosen number of colours, and Decode keeps the component count the file
// itself gives. For the smallest packing, the case table also fixes the colour type and bit depth,
// read straight from the file's header bytes.
constexpr int Z_RLE_STRATEGY = 3;
constexpr PngPacking SMALLEST{PNG_FILTER_PAETH, 9, Z_RLE_STRATEGY, true};
constexpr PngPacking EVERY_FILTER[] = {{PNG_FILTER_NONE, 9, 0, false}, {PNG_FILTER_SUB, 9, 0, false},
                                       {PNG_FILTER_UP, 9, 0, false}, {PNG_FILTER_AVERAGE, 9, 0, false},
                                       {PNG_FILTER_PAETH, 9, 0, false}};
constexpr PngPacking STORED{PNG_FILTER_NONE, 0, 0, false};
// A PNG begins with an 8-byte signature, then the header chunk's length, type, width and height at
// 4 bytes each: 8 + 16 = 24 for the bit depth, with the colour type right behind it.
constexpr size_t IHDR_BIT_DEPTH_AT = 24, IHDR_COLOUR_TYPE_AT = 25;
constexpr int INDEXED = 3;

struct Decoded {
    int w = 0, h = 0, comps = 0;
    std::vector<uint8_t> px;
};

// A file that does not decode leaves px empty, which then fails the comparison with the expected
// pixels.
Decoded Decode(const std::vector<uint8_t>& file) {
    Decoded d;
    unsigned char* p = stbi_load_from_memory(file.data(), int(file.size()), &d.w, &d.h, &d.comps, 0);
    if (p) {
        d.px.assign(p, p + size_t(d.w) * size_t(d.h) * size_t(d.comps));
        stbi_image_free(p);
    }
    return d;
}

// A picture of `colours` distinct colours laid out in runs, stripes and
// noise, with a transparent border where the picture has alpha.
std::vector<uint8_t> Picture(int w, int h, PngColour colour, int colours) {
    const int channels = PngChannels(colour);
    std::vector<uint8_t> px(size_t(w) * size_t(h) * size_t(channels));
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Every third row holds runs of three equal pixels, so x 7 in row 0 gives 7 / 3 = 2;
            // the other rows are noise. The noise uses the seed's upper half because the low bits
            // of such a generator repeat quickly.
            const int c = (y % 3 == 0 ? x / 3 : int(seed >> 16)) % colours;
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * size_t(channels)];
            // (c * 37 mod 256, c / 256) differs for every c below 65536
            const uint8_t bytes[] = {uint8_t(c * 37), uint8_t(c >> 8), uint8_t(c * 11 + 5), uint8_t(c * 91)};
            for (int k = 0; k < channels; ++k) p[k] = bytes[k];
            // The second byte, c >> 8, is 0 for c below 256 and would make a grey and alpha
            // picture wholly transparent, so alpha takes the varied fourth byte.
            if (channels == 2) p[1] = bytes[3];
        }
    }
    return px;
}

struct WriterCase {
    const char* what;
    PngColour colour;
    int w, h, colours;
    int colourType, bitDepth;  // what the compressed file says
};

// The index depth is the smallest of 1, 2, 4 and 8 bits that can number the colours: five need
// three bits and so get 4. At 257 even 8 bits are too few, and the picture keeps its own colour
// type.
const WriterCase CASES[] = {
    {"two RGBA colours, 1-bit indices", PngColour::Rgba, 13, 7, 2, INDEXED, 1},
    {"three RGBA colours, 2-bit indices", PngColour::Rgba, 11, 9, 3, INDEXED, 2},
    {"sixteen RGBA colours, 4-bit indices", PngColour::Rgba, 31, 5, 16, INDEXED, 4},
    {"256 RGBA colours, 8-bit indices", PngColour::Rgba, 300, 40, 256, INDEXED, 8},
    {"257 RGBA colours stay RGBA", PngColour::Rgba, 300, 40, 257, int(PngColour::Rgba), 8},
    {"five RGB colours, indexed without alpha", PngColour::Rgb, 17, 17, 5, INDEXED, 4},
    {"600 RGB colours stay RGB", PngColour::Rgb, 200, 30, 600, int(PngColour::Rgb), 8},
    {"grey and alpha is never indexed", PngColour::GreyAlpha, 33, 12, 3, int(PngColour::GreyAlpha), 8},
    {"grey is never indexed", PngColour::Grey, 9, 4, 2, int(PngColour::Grey), 8},
};

TEST(PngWriter, CompressedFilesDecodeToTheStoredFilesPixels) {
    for (const WriterCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> px = Picture(c.w, c.h, c.colour, c.colours);
        const std::vector<uint8_t> small = EncodePng(c.w, c.h, c.colour, px, SMALLEST);
        const std::vector<uint8_t> stored = EncodePng(c.w, c.h, c.colour, px, STORED);
        ASSERT_GT(small.size(), IHDR_COLOUR_TYPE_AT);
        EXPECT_EQ(small[IHDR_COLOUR_TYPE_AT], c.colourType);
        EXPECT_EQ(small[IHDR_BIT_DEPTH_AT], c.bitDepth);
        const Decoded a = Decode(small), b = Decode(stored);
        EXPECT_EQ(a.comps, PngChannels(c.colour));
        EXPECT_EQ(b.comps, PngChannels(c.colour));
        EXPECT_EQ(a.w, c.w);
        EXPECT_EQ(a.h, c.h);
        EXPECT_TRUE(a.px == px) << "compressed";
        EXPECT_TRUE(b.px == px) << "stored";
    }
}

// An RGBA picture that happens to be opaque keeps its alpha channel, so the
// game gives it the same texture format either way.
TEST(PngWriter, AnOpaqueIndexedRgbaPictureStillDecodesWithAlpha) {
    std::vector<uint8_t> px = Picture(8, 8, PngColour::Rgba, 4);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    const Decoded d = Decode(EncodePng(8, 8, PngColour::Rgba, px, SMALLEST));
    // stb_image gives an indexed file four components when it carries a transparency table, so the
    // writer must include one even if each entry is opaque.
    EXPECT_EQ(d.comps, 4);
    EXPECT_TRUE(d.px == px);
}

TEST(PngWriter, EveryFilterDecodesToThePixels) {
    const std::vector<uint8_t> px = Picture(37, 23, PngColour::Rgba, 1000);
    for (const PngPacking& packing : EVERY_FILTER)
        EXPECT_TRUE(Decode(EncodePng(37, 23, PngColour::Rgba, px, packing)).px == px) << "filter " << packing.filter;
}

TEST(PngWriter, SmoothPicturesShrink) {
    const int w = 256, h = 256;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Neighbouring pixels differ by one step in each byte, wrapping at 256, so filtering
            // leaves long runs of equal values to compress.
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x + y), p[3] = uint8_t(255 - x);
        }
    const std::vector<uint8_t> small = EncodePng(w, h, PngColour::Rgba, px, SMALLEST);
    EXPECT_LT(small.size() * 4, EncodePng(w, h, PngColour::Rgba, px, STORED).size());
    EXPECT_TRUE(Decode(small).px == px);
}

TEST(PngWriter, RefusesPixelsThatDoNotFitTheSize) {
    // 4 x 4 RGBA needs 64 bytes, and 63 is one short. In the next case zero width needs zero
    // bytes, which the empty vector has, so there the size itself must be refused.
    EXPECT_TRUE(EncodePng(4, 4, PngColour::Rgba, std::vector<uint8_t>(63), SMALLEST).empty());
    EXPECT_TRUE(EncodePng(0, 4, PngColour::Rgba, {}, SMALLEST).empty());
}

}  // namespace
