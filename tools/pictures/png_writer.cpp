/*
 * Turns a block of 8-bit pixels into a complete PNG file, in memory or on disk. Encoding first
 * checks the size, then tries to reduce an RGB or RGBA picture to a palette if the packing asks
 * for it, and writes the channels directly when there are too many colours. Both routes filter the
 * rows, deflate them into a single IDAT chunk and append to the same growing byte vector, so
 * chunks must be added in file order. Failure travels upwards as false or an empty vector.
 */
#include "tools/pictures/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int BIT_DEPTH = 8;
constexpr uint8_t PNG_INDEXED = 3;  // colour type of a palette picture
constexpr size_t MAX_PALETTE = 256;
constexpr int RGB_CHANNELS = 3, RGBA_CHANNELS = 4;
constexpr int BITS_PER_BYTE = 8;
// Open addressing for the colour lookup: at most a quarter full.
constexpr int PALETTE_HASH_BITS = 10;
constexpr size_t PALETTE_HASH_SIZE = size_t(1) << PALETTE_HASH_BITS;
constexpr uint32_t HASH_MULTIPLIER = 2654435761u;
// Index bit depths from the fewest colours up: 1 bit for 2 colours, ...
constexpr int INDEX_DEPTHS[] = {1, 2, 4, 8};
enum ChannelByte { CH_RED, CH_GREEN, CH_BLUE, CH_ALPHA };

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The length counts only the data, while the CRC covers type and data, so typeAt is taken after
// the length is written. It is an offset and not a pointer because the inserts may reallocate the
// vector.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBE32(out, uint32_t(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + typeAt, uInt(4 + data.size()));
    PutBE32(out, uint32_t(crc));
}

// The neighbour nearest to a + b - c wins, and ties go to a, then b, then c. Decoders repeat the
// same choice, so the order of the tests is part of the format. For a = 50, b = 60, c = 52 the
// estimate is 58, the distances are 8, 2 and 6, and b is returned.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// One row filtered into `out` (without its filter byte); `bpp` bytes per
// pixel, at least 1.
void FilterRow(int filter, const uint8_t* row, const uint8_t* prior, size_t stride, size_t bpp, uint8_t* out) {
    for (size_t k = 0; k < stride; ++k) {
        // Neighbours come from the unfiltered rows, since the decoder has restored those bytes by
        // the time it needs them. Ones left of the row or above the picture count as zero.
        const int a = k >= bpp ? row[k - bpp] : 0;
        const int b = prior ? prior[k] : 0;
        const int c = prior && k >= bpp ? prior[k - bpp] : 0;
        int predicted = 0;
        switch (filter) {
            case PNG_FILTER_SUB: predicted = a; break;
            case PNG_FILTER_UP: predicted = b; break;
            case PNG_FILTER_AVERAGE: predicted = (a + b) / 2; break;
            case PNG_FILTER_PAETH: predicted = Paeth(a, b, c); break;
            default: break;
        }
        // The difference wraps modulo 256: 3 minus a prediction of 5 is stored as 254, and the
        // decoder's 254 + 5 wraps back to 3.
        out[k] = uint8_t(row[k] - predicted);
    }
}

// Filtered scanlines: each row starts with its filter byte.
std::vector<uint8_t> FilterRows(const uint8_t* rows, int height, size_t stride, size_t bpp, int filter) {
    std::vector<uint8_t> raw((stride + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows + stride * size_t(y);
        const uint8_t* prior = y > 0 ? row - stride : nullptr;
        uint8_t* out = raw.data() + (stride + 1) * size_t(y);
        out[0] = uint8_t(filter);
        FilterRow(filter, row, prior, stride, bpp, out + 1);
    }
    return raw;
}

bool Deflate(const std::vector<uint8_t>& raw, const PngPacking& packing, std::vector<uint8_t>& out) {
    z_stream zs{};
    if (deflateInit2(&zs, packing.level, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL, packing.strategy) != Z_OK)
        return false;
    // deflateBound gives room for the worst case, so a single Z_FINISH call can finish the stream;
    // a result other than Z_STREAM_END counts as failure.
    out.resize(deflateBound(&zs, uLong(raw.size())));
    zs.next_in = const_cast<Bytef*>(raw.data());
    zs.avail_in = uInt(raw.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return rc == Z_STREAM_END;
}

// The colours of an RGB or RGBA picture in order of first appearance and the
// palette index of every pixel; false when there are more than 256.
struct IndexedPixels {
    std::vector<uint32_t> colours;  // red, green, blue, alpha from the low byte up
    std::vector<uint8_t> indices;
};

uint32_t ColourKey(const uint8_t* p, int channels) {
    uint32_t key = uint32_t(p[CH_RED]) | uint32_t(p[CH_GREEN]) << 8 | uint32_t(p[CH_BLUE]) << 16;
    if (channels == RGBA_CHANNELS) key |= uint32_t(p[CH_ALPHA]) << 24;
    return key;
}

// Fills `out` as it goes, so after false it holds a partial result that must not be used.
bool IndexColours(const std::vector<uint8_t>& px, int channels, IndexedPixels& out) {
    uint32_t keys[PALETTE_HASH_SIZE];
    int slots[PALETTE_HASH_SIZE];
    for (int& s : slots) s = -1;
    const size_t count = px.size() / size_t(channels);
    out.indices.resize(count);
    uint32_t lastKey = 0;
    int lastIndex = -1;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t key = ColourKey(&px[i * size_t(channels)], channels);
        // The test for a negative lastIndex forces a lookup for the first pixel, whose key may be
        // 0 and so equal the initial lastKey.
        if (lastIndex < 0 || key != lastKey) {  // runs of one colour skip the lookup
            // The top ten bits of the product pick the slot. Probing ends because at most 256 of
            // the 1024 slots are taken, and keys, which starts uninitialised, is read only where
            // slots shows an entry.
            size_t h = (key * HASH_MULTIPLIER) >> (32 - PALETTE_HASH_BITS);
            while (slots[h] >= 0 && keys[h] != key) h = (h + 1) & (PALETTE_HASH_SIZE - 1);
            if (slots[h] < 0) {
                if (out.colours.size() == MAX_PALETTE) return false;
                slots[h] = int(out.colours.size());
                keys[h] = key;
                out.colours.push_back(key);
            }
            lastKey = key;
            lastIndex = slots[h];
        }
        out.indices[i] = uint8_t(lastIndex);
    }
    return true;
}

// Picks the first depth that can number all the colours: 4 colours fit in 2 bits, 5 need 4, and 17
// need 8.
int IndexDepth(size_t colours) {
    for (int depth : INDEX_DEPTHS)
        if (colours <= (size_t(1) << depth)) return depth;
    return BIT_DEPTH;
}

// Indices packed `depth` bits each, the leftmost pixel in the high bits, every
// row starting on a byte.
std::vector<uint8_t> PackIndices(const std::vector<uint8_t>& indices, int width, int height, int depth,
                                 size_t stride) {
    std::vector<uint8_t> rows(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows.data() + stride * size_t(y);
        const uint8_t* in = indices.data() + size_t(width) * size_t(y);
        for (int x = 0; x < width; ++x) {
            // The depths divide 8, so no index straddles two bytes. At depth 2, pixel 5 starts at
            // bit 10: byte 1, shifted left by 8 - 2 - 2 = 4. The OR relies on the rows starting
            // zeroed.
            const size_t bit = size_t(x) * size_t(depth);
            row[bit / BITS_PER_BYTE] |= uint8_t(in[x] << (BITS_PER_BYTE - depth - int(bit % BITS_PER_BYTE)));
        }
    }
    return rows;
}

std::vector<uint8_t> Header(int width, int height, int depth, uint8_t colourType) {
    std::vector<uint8_t> header;
    PutBE32(header, uint32_t(width));
    PutBE32(header, uint32_t(height));
    header.push_back(uint8_t(depth));
    header.push_back(colourType);
    header.push_back(0);  // compression method
    header.push_back(0);  // filter method
    header.push_back(0);  // no interlace
    return header;
}

// An indexed file: PLTE, and for RGBA a tRNS with every entry's alpha (so
// that the decoder gives four components even when all are opaque).
bool AppendIndexed(std::vector<uint8_t>& file, int width, int height, PngColour colour,
                   const IndexedPixels& indexed, const PngPacking& packing) {
    const int depth = IndexDepth(indexed.colours.size());
    PutChunk(file, "IHDR", Header(width, height, depth, PNG_INDEXED));
    std::vector<uint8_t> palette, alphas;
    for (uint32_t c : indexed.colours) {
        for (int k = CH_RED; k <= CH_BLUE; ++k) palette.push_back(uint8_t(c >> (BITS_PER_BYTE * k)));
        // For RGB the key's top byte is 0, but those alphas are dropped below, as only RGBA gets a
        // tRNS.
        alphas.push_back(uint8_t(c >> (BITS_PER_BYTE * CH_ALPHA)));
    }
    PutChunk(file, "PLTE", palette);
    if (colour == PngColour::Rgba) PutChunk(file, "tRNS", alphas);
    // Rounds up to whole bytes: 9 pixels at 1 bit take 2 bytes.
    const size_t stride = (size_t(width) * size_t(depth) + BITS_PER_BYTE - 1) / BITS_PER_BYTE;
    const std::vector<uint8_t> rows = PackIndices(indexed.indices, width, height, depth, stride);
    // Indices are not numbers that predict each other: rows go unfiltered.
    std::vector<uint8_t> packed;
    if (!Deflate(FilterRows(rows.data(), height, stride, 1, PNG_FILTER_NONE), packing, packed)) return false;
    PutChunk(file, "IDAT", packed);
    return true;
}

bool AppendDirect(std::vector<uint8_t>& file, int width, int height, PngColour colour,
                  const std::vector<uint8_t>& pixels, const PngPacking& packing) {
    const int channels = PngChannels(colour);
    PutChunk(file, "IHDR", Header(width, height, BIT_DEPTH, uint8_t(colour)));
    std::vector<uint8_t> packed;
    const size_t stride = size_t(width) * size_t(channels);
    if (!Deflate(FilterRows(pixels.data(), height, stride, size_t(channels), packing.filter), packing, packed))
        return false;
    PutChunk(file, "IDAT", packed);
    return true;
}

}  // namespace

int PngChannels(PngColour colour) {
    switch (colour) {
        case PngColour::Grey: return 1;
        case PngColour::GreyAlpha: return 2;
        case PngColour::Rgb: return RGB_CHANNELS;
        case PngColour::Rgba: return RGBA_CHANNELS;
    }
    return 0;
}

std::vector<uint8_t> EncodePng(int width, int height, PngColour colour, const std::vector<uint8_t>& pixels,
                               const PngPacking& packing) {
    const int channels = PngChannels(colour);
    // The filter and index steps read the pixels with no bounds checks of their own, so a buffer
    // that does not match the size is turned away here.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * size_t(channels)) return {};
    std::vector<uint8_t> file(SIGNATURE, SIGNATURE + sizeof SIGNATURE);
    IndexedPixels indexed;
    const bool indexable = colour == PngColour::Rgb || colour == PngColour::Rgba;
    const bool ok = packing.palette && indexable && IndexColours(pixels, channels, indexed)
                        ? AppendIndexed(file, width, height, colour, indexed, packing)
                        : AppendDirect(file, width, height, colour, pixels, packing);
    if (!ok) return {};
    PutChunk(file, "IEND", {});
    return file;
}

bool WritePng(const std::string& path, int width, int height, PngColour colour,
              const std::vector<uint8_t>& pixels, const PngPacking& packing) {
    // Encoding comes before opening, so a failed encode leaves a file already at this path as it
    // was.
    const std::vector<uint8_t> file = EncodePng(width, height, colour, pixels, packing);
    if (file.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose stands first so that it runs even after a short write; it also reports errors from
    // flushing buffered data.
    return std::fclose(f) == 0 && ok;
}
