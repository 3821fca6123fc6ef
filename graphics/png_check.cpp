/*
 * Checks a PNG stream by reading only its framing, without decompressing pixels or verifying
 * checksums. One entry point measures the stream and walks chunk by chunk to IEND; the other reads
 * just far enough to get the two sides from the first chunk. Both start at the caller's position
 * and seek back to it on success and on mismatch alike, so they can run in either order on a
 * seekable stream.
 */
#include "graphics/png_check.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr long CHUNK_FRAME_BYTES = 12;  // length, type and checksum around the data
constexpr uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFF;
constexpr uint32_t MAX_SIDE = 0x7FFFFFFF;
constexpr uint32_t HEADER_LENGTH = 13;  // IHDR: width, height and five one-byte fields

// Leaves `value` untouched on a short read.
bool ReadU32Be(FILE* f, uint32_t* value) {
    unsigned char b[4];
    if (std::fread(b, 1, sizeof b, f) != sizeof b) return false;
    *value = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
    return true;
}

// Walks the chunks from just after the signature; `remaining` counts the
// bytes from there to the end.
bool ChunksFit(FILE* f, long remaining) {
    for (;;) {
        uint32_t length;
        char type[4];
        if (!ReadU32Be(f, &length) || std::fread(type, 1, sizeof type, f) != sizeof type) return false;
        // The first test keeps the cast to long from going negative where long has 32 bits. With
        // 20 bytes remaining, a length of 8 fits and 9 does not; below 12 even an empty chunk
        // fails.
        if (length > MAX_CHUNK_LENGTH || long(length) > remaining - CHUNK_FRAME_BYTES) return false;
        if (std::memcmp(type, "IEND", sizeof type) == 0) return true;
        remaining -= CHUNK_FRAME_BYTES + long(length);
        if (std::fseek(f, long(length) + 4, SEEK_CUR) != 0) return false;  // data and checksum
    }
}

}  // namespace

bool PngChunksFit(FILE* f) {
    const long start = std::ftell(f);
    if (start < 0 || std::fseek(f, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(f);
    if (std::fseek(f, start, SEEK_SET) != 0 || end < start) return false;
    unsigned char signature[sizeof PNG_SIGNATURE];
    const bool fits = std::fread(signature, 1, sizeof signature, f) == sizeof signature &&
                      std::memcmp(signature, PNG_SIGNATURE, sizeof signature) == 0 &&
                      ChunksFit(f, end - start - long(sizeof signature));
    // Seeks before looking at `fits`, so a rejected stream is rewound too.
    return std::fseek(f, start, SEEK_SET) == 0 && fits;
}

bool PngHeaderSize(FILE* f, int* width, int* height) {
    const long start = std::ftell(f);
    if (start < 0) return false;
    unsigned char signature[sizeof PNG_SIGNATURE];
    uint32_t length = 0, w = 0, h = 0;
    char type[4];
    const bool read = std::fread(signature, 1, sizeof signature, f) == sizeof signature &&
                      std::memcmp(signature, PNG_SIGNATURE, sizeof signature) == 0 && ReadU32Be(f, &length) &&
                      std::fread(type, 1, sizeof type, f) == sizeof type && ReadU32Be(f, &w) && ReadU32Be(f, &h);
    // `read` comes first because `type` is unset when reading stopped early.
    const bool header = read && length == HEADER_LENGTH && std::memcmp(type, "IHDR", sizeof type) == 0 &&
                        w <= MAX_SIDE && h <= MAX_SIDE;
    if (header) {
        *width = int(w);
        *height = int(h);
    }
    return std::fseek(f, start, SEEK_SET) == 0 && header;
}
