// libFuzzer target for the WAVE reader: any input must end in a block whose
// announced size is readable, or in none, without crash, leak or undefined
// behaviour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "audio/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    int length = -1, channels = -1, format = -1, hertz = -1;
    unsigned char* pcm = LoadWAV(f, &length, &channels, &format, &hertz);
    std::fclose(f);
    if (!pcm) return 0;
    if (length < 0 || channels < 1 || format < 1) __builtin_trap();
    // Every announced byte must lie inside the block (AddressSanitizer checks).
    const size_t bytes = size_t(length) * size_t(channels) * size_t(format);
    volatile unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i) sum = sum + pcm[i];
    std::free(pcm);
    return 0;
}
