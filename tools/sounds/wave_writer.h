// Writes 16-bit integer PCM WAVE files: "fmt " first, then "data".
#pragma once
#include <string>

#include "tools/sounds/synth.h"

namespace synth {

// Quantises [-1, 1] samples to 16 bits (clamped) and writes a mono file.
bool WriteWave(const std::string& path, const Mono& samples, int sampleRate);

}  // namespace synth
