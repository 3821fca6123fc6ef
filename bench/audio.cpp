// Starting effects the way the game does, and decoding a WAVE file.
#include <benchmark/benchmark.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/audio_device.h"
#include "audio/wav.h"
#include "startup/headless_host.h"
#include "support/process.h"

namespace {

constexpr int RATE = 44100;
constexpr int EFFECT_CHANNELS = 24;

// Low byte first whatever the host's byte order: 44100 is 0xAC44, so it becomes the bytes 44 AC.
std::string Le16(unsigned v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// One second of stereo 16-bit silence as a WAVE file.
std::string StereoWav() {
    // Two channels of two bytes make 4 bytes a frame, so one second is 176400 bytes.
    const unsigned bytes = RATE * 4;
    // The RIFF size leaves out its own 8-byte header: 36 is 4 for "WAVE", 24 for the whole fmt
    // chunk and 8 for the data chunk's header.
    return "RIFF" + Le32(36 + bytes) + "WAVE" + "fmt " + Le32(16) + Le16(1) + Le16(2) + Le32(RATE) +
           Le32(RATE * 4) + Le16(4) + Le16(16) + "data" + Le32(bytes) + std::string(bytes, '\0');
}

// Stop, play, then rate, volume and pan: one effect on a rotating channel.
void BM_StartEffect(benchmark::State& state) {
    HeadlessHost host;
    const std::string path = MakeTempDir() + "/effect.wav";
    WriteFile(path, StereoWav());
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, RATE, 0};
    // A loopback device mixes only when samples are asked of it, so no sound hardware is needed.
    gxtkAudio audio(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
    gxtkSample* sample = audio.LoadSample(bbFromUtf8(path));
    int channel = 0;
    for (auto _ : state) {
        // Runs 1, 2, up to 23, then 0, so a channel is stopped and reused only after the other 23
        // have had their turn.
        channel = (channel + 1) % EFFECT_CHANNELS;
        audio.StopChannel(channel);
        audio.PlaySample(sample, channel, 0);
        audio.SetRate(channel, 1.0f);
        audio.SetVolume(channel, 0.5f);
        audio.SetPan(channel, 0.0f);
    }
    delete sample;
}
BENCHMARK(BM_StartEffect);

void BM_LoadWAV(benchmark::State& state) {
    std::string bytes = StereoWav();
    for (auto _ : state) {
        // Opened anew each time so that LoadWAV starts at the RIFF header; opening and closing are
        // therefore timed too.
        FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
        int length, channels, format, hertz;
        unsigned char* pcm = LoadWAV(f, &length, &channels, &format, &hertz);
        std::fclose(f);
        benchmark::DoNotOptimize(pcm);
        std::free(pcm);
    }
    // Counts the whole file, 176444 bytes with its 44 of headers.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_LoadWAV);

}  // namespace
