// libFuzzer target for Ogg Vorbis decoding: any input must end in a block
// whose announced size is readable, or in none, without crash, leak or
// undefined behaviour.
//
// Nearly every mutation breaks a page checksum, and such a file is refused
// before the Vorbis decoder sees it. So each input is also tried with the
// checksums of its pages stored again, which lets damaged headers and
// packets with correct checksums (as a broken encoder writes them) through
// to the decoder.
#include <ogg/ogg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/ogg.h"

namespace {

constexpr size_t PAGE_HEADER_BYTES = 27;  // before the segment table
constexpr size_t SEGMENT_COUNT_AT = 26;

void Decode(uint8_t* data, size_t size) {
    FILE* f = fmemopen(data, size, "rb");
    if (!f) return;
    int length = -1, channels = -1, format = -1, hertz = -1;
    unsigned char* pcm = LoadOGG(f, &length, &channels, &format, &hertz);
    std::fclose(f);
    if (!pcm) return;
    if (length < 0 || channels < 1 || format != 2 || hertz < 1) __builtin_trap();
    // Every announced byte must lie inside the block (AddressSanitizer checks).
    const size_t bytes = size_t(length) * size_t(channels) * size_t(format);
    volatile unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i) sum = sum + pcm[i];
    std::free(pcm);
}

// Stores the checksum of every whole page that starts where the last one ended.
void Reseal(std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (at + PAGE_HEADER_BYTES <= bytes.size() && std::memcmp(&bytes[at], "OggS", 4) == 0) {
        const size_t headerBytes = PAGE_HEADER_BYTES + bytes[at + SEGMENT_COUNT_AT];
        if (at + headerBytes > bytes.size()) return;
        size_t bodyBytes = 0;
        for (size_t s = at + PAGE_HEADER_BYTES; s < at + headerBytes; ++s) bodyBytes += bytes[s];
        if (at + headerBytes + bodyBytes > bytes.size()) return;
        ogg_page page;
        page.header = &bytes[at];
        page.header_len = long(headerBytes);
        page.body = &bytes[at + headerBytes];
        page.body_len = long(bodyBytes);
        ogg_page_checksum_set(&page);
        at += headerBytes + bodyBytes;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data, data + size);
    Decode(bytes.data(), bytes.size());
    Reseal(bytes);
    if (std::memcmp(bytes.data(), data, size) != 0) Decode(bytes.data(), bytes.size());
    return 0;
}
