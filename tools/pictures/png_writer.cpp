#include "tools/pictures/png_writer.h"

#include <zlib.h>

#include <cstdio>

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kBitDepth = 8;
constexpr int kFilterSub = 1;
constexpr int kFilterUp = 2;

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBE32(out, uint32_t(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + typeAt, uInt(4 + data.size()));
    PutBE32(out, uint32_t(crc));
}

// Filtered scanlines: each row starts with its filter byte.
std::vector<uint8_t> FilterRows(int width, int height, int channels, const std::vector<uint8_t>& px,
                                int filter) {
    const size_t stride = size_t(width) * channels;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = px.data() + stride * y;
        const uint8_t* prior = y > 0 ? row - stride : nullptr;
        raw.push_back(uint8_t(filter));
        for (size_t k = 0; k < stride; ++k) {
            uint8_t v = row[k];
            if (filter == kFilterSub && k >= size_t(channels)) v = uint8_t(v - row[k - channels]);
            if (filter == kFilterUp && prior) v = uint8_t(v - prior[k]);
            raw.push_back(v);
        }
    }
    return raw;
}

bool Deflate(const std::vector<uint8_t>& raw, const PngPacking& packing, std::vector<uint8_t>& out) {
    z_stream zs{};
    if (deflateInit2(&zs, packing.level, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL, packing.strategy) != Z_OK)
        return false;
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

}  // namespace

int PngChannels(PngColour colour) {
    switch (colour) {
        case PngColour::Grey: return 1;
        case PngColour::GreyAlpha: return 2;
        case PngColour::Rgb: return 3;
        case PngColour::Rgba: return 4;
    }
    return 0;
}

bool WritePng(const std::string& path, int width, int height, PngColour colour,
              const std::vector<uint8_t>& pixels, const PngPacking& packing) {
    const int channels = PngChannels(colour);
    if (pixels.size() != size_t(width) * height * channels) return false;

    std::vector<uint8_t> file(kSignature, kSignature + sizeof kSignature);
    std::vector<uint8_t> header;
    PutBE32(header, uint32_t(width));
    PutBE32(header, uint32_t(height));
    header.push_back(kBitDepth);
    header.push_back(uint8_t(colour));
    header.push_back(0);  // compression method
    header.push_back(0);  // filter method
    header.push_back(0);  // no interlace
    PutChunk(file, "IHDR", header);

    std::vector<uint8_t> packed;
    if (!Deflate(FilterRows(width, height, channels, pixels, packing.filter), packing, packed)) return false;
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}
