// Encodes interleaved stereo samples as an Ogg Vorbis file with libvorbis.
#pragma once
#include <string>
#include <vector>

namespace synth {

struct OggSettings {
    int channels = 2;
    int sampleRate = 44100;
    float quality = 0.4f;
    // A fixed stream serial number keeps the output byte-identical run to run.
    int serial = 1;
};

// Every frame handed in comes back out of a decoder: the last page's granule
// position is the exact frame count.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& interleaved, const OggSettings& settings);

}  // namespace synth
