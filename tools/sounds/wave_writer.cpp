/*
 * Builds the whole WAVE file in memory, then writes it in one call. Sizes are computed from the
 * sample count before any byte is appended, so the header never needs patching afterwards.
 */
#include "tools/sounds/wave_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace synth {
namespace {

constexpr uint32_t FMT_CHUNK_SIZE = 16;
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t CHANNELS = 1;
constexpr uint16_t BITS_PER_SAMPLE = 16;
constexpr uint16_t BYTES_PER_FRAME = CHANNELS * BITS_PER_SAMPLE / 8;
// "WAVE" + fmt chunk header and body + data chunk header.
constexpr uint32_t HEADER_AFTER_RIFF_SIZE = 4 + 8 + FMT_CHUNK_SIZE + 8;
// Used for both signs, so the range is symmetric and -32768 is never produced.
constexpr double FULL_SCALE = 32767.0;

// Low byte first, as RIFF requires whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Adding 0.5 before floor rounds to nearest, with halves going up: 0.5 gives 16384 and -0.5 gives
// -16383. Clamping comes before the cast because an out-of-range conversion is undefined.
int16_t Quantise(float x) {
    const double scaled = std::floor(static_cast<double>(x) * FULL_SCALE + 0.5);
    if (scaled > FULL_SCALE) return static_cast<int16_t>(FULL_SCALE);
    if (scaled < -FULL_SCALE) return static_cast<int16_t>(-FULL_SCALE);
    return static_cast<int16_t>(scaled);
}

}  // namespace

bool WriteWave(const std::string& path, const Mono& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * BYTES_PER_FRAME;
    std::vector<uint8_t> out;
    out.reserve(HEADER_AFTER_RIFF_SIZE + 8 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size excludes its own tag and size field: 100 samples give 36 + 200 = 236 in a
    // 244-byte file.
    Put32(out, HEADER_AFTER_RIFF_SIZE + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, FMT_CHUNK_SIZE);
    Put16(out, FORMAT_PCM);
    Put16(out, CHANNELS);
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * BYTES_PER_FRAME);
    Put16(out, BYTES_PER_FRAME);
    Put16(out, BITS_PER_SAMPLE);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) Put16(out, static_cast<uint16_t>(Quantise(s)));

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so the file is closed even after a short write, and a failed final flush
    // also returns false.
    return std::fclose(f) == 0 && ok;
}

}  // namespace synth
