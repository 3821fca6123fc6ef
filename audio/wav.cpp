#include "audio/wav.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t TAG_BYTES = 4;
constexpr uint16_t PCM_FORMAT = 1;
// Bytes of the format chunk's fields that are read: format, channels, rate,
// byte rate, block align, bits per sample.
constexpr uint32_t FORMAT_FIELDS_BYTES = 16;
constexpr int BITS_PER_BYTE = 8;
constexpr size_t SKIP_PIECE = 4096;

struct WavFormat {
    int channels;
    int rate;
    int bytesPerSample;
};

bool ReadBytes(FILE* f, void* out, size_t n) { return std::fread(out, 1, n, f) == n; }

bool ReadTag(FILE* f, char tag[TAG_BYTES]) { return ReadBytes(f, tag, TAG_BYTES); }

bool TagIs(const char tag[TAG_BYTES], const char* expected) { return std::memcmp(tag, expected, TAG_BYTES) == 0; }

bool ReadU16(FILE* f, uint16_t* value) {
    unsigned char b[2];
    if (!ReadBytes(f, b, sizeof b)) return false;
    *value = uint16_t(b[0] | b[1] << 8);
    return true;
}

bool ReadU32(FILE* f, uint32_t* value) {
    unsigned char b[4];
    if (!ReadBytes(f, b, sizeof b)) return false;
    *value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// Reads and drops n bytes, or as many as the stream still holds.
void Skip(FILE* f, uint32_t n) {
    unsigned char piece[SKIP_PIECE];
    while (n > 0) {
        size_t want = n < SKIP_PIECE ? n : SKIP_PIECE;
        size_t got = std::fread(piece, 1, want, f);
        if (got == 0) return;
        n -= uint32_t(got);
    }
}

// Bytes between the current position and the end; -1 when the stream
// cannot tell.
long RemainingBytes(FILE* f) {
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(f);
    if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
    return end - here;
}

// The RIFF and WAVE tags and the format chunk, which must come first. A
// header without channels or with fewer than 8 bits per sample describes no
// frames and is refused.
bool ReadHeader(FILE* f, WavFormat* format) {
    char tag[TAG_BYTES];
    uint32_t riffSize, formatSize, rate, byteRate;
    uint16_t audioFormat, channels, blockAlign, bits;
    if (!ReadTag(f, tag) || !TagIs(tag, "RIFF") || !ReadU32(f, &riffSize)) return false;
    if (!ReadTag(f, tag) || !TagIs(tag, "WAVE")) return false;
    if (!ReadTag(f, tag) || !TagIs(tag, "fmt ")) return false;
    if (!ReadU32(f, &formatSize) || !ReadU16(f, &audioFormat) || audioFormat != PCM_FORMAT) return false;
    if (!ReadU16(f, &channels) || !ReadU32(f, &rate) || !ReadU32(f, &byteRate) || !ReadU16(f, &blockAlign) ||
        !ReadU16(f, &bits)) {
        return false;
    }
    if (formatSize > FORMAT_FIELDS_BYTES) Skip(f, formatSize - FORMAT_FIELDS_BYTES);
    if (channels == 0 || bits < BITS_PER_BYTE) return false;
    format->channels = channels;
    format->rate = int(rate);
    format->bytesPerSample = bits / BITS_PER_BYTE;
    return true;
}

// The content of a "data" chunk of the given size, or none when the stream
// holds less than that (checked before allocating, so a forged size costs
// nothing) or an int cannot count it.
unsigned char* ReadDataChunk(FILE* f, uint32_t size) {
    long remaining = RemainingBytes(f);
    if (remaining < 0 || size > uint64_t(remaining) || size > uint32_t(INT_MAX)) {
        Skip(f, size);
        return nullptr;
    }
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (!block) {
        Skip(f, size);
        return nullptr;
    }
    if (!ReadBytes(f, block, size)) {
        std::free(block);
        return nullptr;
    }
    return block;
}

}  // namespace

unsigned char* LoadWAV(FILE* f, int* length, int* channels, int* format, int* hertz) {
    WavFormat wav;
    if (!ReadHeader(f, &wav)) return nullptr;
    for (;;) {
        char id[TAG_BYTES];
        uint32_t size;
        if (!ReadTag(f, id) || !ReadU32(f, &size)) return nullptr;
        if (!TagIs(id, "data")) {
            Skip(f, size);
            continue;
        }
        unsigned char* block = ReadDataChunk(f, size);
        if (!block) continue;
        *length = int(size / uint32_t(wav.channels * wav.bytesPerSample));
        *channels = wav.channels;
        *format = wav.bytesPerSample;
        *hertz = wav.rate;
        return block;
    }
}
