#include "tools/sounds/wave_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace synth {
namespace {

constexpr uint32_t kFmtChunkSize = 16;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;
// "WAVE" + fmt chunk header and body + data chunk header.
constexpr uint32_t kHeaderAfterRiffSize = 4 + 8 + kFmtChunkSize + 8;
constexpr double kFullScale = 32767.0;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

int16_t Quantise(float x) {
    const double scaled = std::floor(static_cast<double>(x) * kFullScale + 0.5);
    if (scaled > kFullScale) return static_cast<int16_t>(kFullScale);
    if (scaled < -kFullScale) return static_cast<int16_t>(-kFullScale);
    return static_cast<int16_t>(scaled);
}

}  // namespace

bool WriteWave(const std::string& path, const Mono& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * kBytesPerFrame;
    std::vector<uint8_t> out;
    out.reserve(kHeaderAfterRiffSize + 8 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, kHeaderAfterRiffSize + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, kFmtChunkSize);
    Put16(out, kFormatPcm);
    Put16(out, kChannels);
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * kBytesPerFrame);
    Put16(out, kBytesPerFrame);
    Put16(out, kBitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) Put16(out, static_cast<uint16_t>(Quantise(s)));

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace synth
