#include "audio/wav.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t TAG_BYTES = 4;
constexpr uint16_t PCM_FORMAT = 1;
constexpr uint16_t EXTENSIBLE_FORMAT = 0xFFFE;
// Bytes of the format chunk's fields that are read: format, channels, rate,
// byte rate, block align, bits per sample.
constexpr uint32_t FORMAT_FIELDS_BYTES = 16;
// The extensible form adds the extension size, the valid bits, the speaker
// mask and the sub-format's GUID.
constexpr uint16_t EXTENSION_BYTES = 22;
constexpr uint32_t EXTENSIBLE_FIELDS_BYTES = FORMAT_FIELDS_BYTES + 2 + EXTENSION_BYTES;
constexpr size_t GUID_BYTES = 16;
// The sub-format GUID of integer PCM, as stored.
constexpr unsigned char PCM_SUBFORMAT[GUID_BYTES] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                     0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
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

// Skips a chunk's content and, after an odd size, the pad byte that keeps
// the next chunk on an even offset.
void SkipChunk(FILE* f, uint32_t size) {
    Skip(f, size);
    if (size % 2 != 0) Skip(f, 1);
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

// The extensible form's extension, after the 16 bytes of fields: only
// integer PCM as the sub-format is accepted.
bool ReadPcmExtension(FILE* f, uint32_t formatSize) {
    uint16_t extensionSize, validBits;
    uint32_t speakerMask;
    unsigned char subFormat[GUID_BYTES];
    if (formatSize < EXTENSIBLE_FIELDS_BYTES || !ReadU16(f, &extensionSize) || extensionSize < EXTENSION_BYTES) {
        return false;
    }
    if (!ReadU16(f, &validBits) || !ReadU32(f, &speakerMask) || !ReadBytes(f, subFormat, GUID_BYTES)) return false;
    return std::memcmp(subFormat, PCM_SUBFORMAT, GUID_BYTES) == 0;
}

// The RIFF and WAVE tags and the format chunk, which must come first. The
// bytes of one sample's container are the block alignment shared out over
// the channels (12-bit samples sit in 2 bytes). A header without channels,
// with fewer than 8 bits per sample, or whose block alignment does not hold
// whole containers of at least the bits per sample describes no frames and
// is refused.
bool ReadHeader(FILE* f, WavFormat* format) {
    char tag[TAG_BYTES];
    uint32_t riffSize, formatSize, rate, byteRate;
    uint16_t audioFormat, channels, blockAlign, bits;
    if (!ReadTag(f, tag) || !TagIs(tag, "RIFF") || !ReadU32(f, &riffSize)) return false;
    if (!ReadTag(f, tag) || !TagIs(tag, "WAVE")) return false;
    if (!ReadTag(f, tag) || !TagIs(tag, "fmt ")) return false;
    if (!ReadU32(f, &formatSize) || formatSize < FORMAT_FIELDS_BYTES || !ReadU16(f, &audioFormat)) return false;
    if (audioFormat != PCM_FORMAT && audioFormat != EXTENSIBLE_FORMAT) return false;
    if (!ReadU16(f, &channels) || !ReadU32(f, &rate) || !ReadU32(f, &byteRate) || !ReadU16(f, &blockAlign) ||
        !ReadU16(f, &bits)) {
        return false;
    }
    uint32_t fieldsRead = FORMAT_FIELDS_BYTES;
    if (audioFormat == EXTENSIBLE_FORMAT) {
        if (!ReadPcmExtension(f, formatSize)) return false;
        fieldsRead = EXTENSIBLE_FIELDS_BYTES;
    }
    Skip(f, formatSize - fieldsRead);
    if (formatSize % 2 != 0) Skip(f, 1);  // the pad byte
    if (channels == 0 || bits < BITS_PER_BYTE || blockAlign % channels != 0) return false;
    const int container = blockAlign / channels;
    if (container * BITS_PER_BYTE < bits) return false;
    format->channels = channels;
    format->rate = int(rate);
    format->bytesPerSample = container;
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
            SkipChunk(f, size);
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
