// Sound files written by the audio tests: WAVE files assembled chunk by
// chunk (so headers can be bent), tones as PCM, and Ogg Vorbis streams
// encoded with libvorbis.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sound_files {

constexpr uint16_t WAVE_PCM = 1;
constexpr uint16_t WAVE_FLOAT = 3;
constexpr uint16_t WAVE_EXTENSIBLE = 0xFFFE;

std::string Le16(uint16_t value);
std::string Le32(uint32_t value);

// An identifier, its size as stored (the body's length unless given) and the body.
std::string Chunk(const std::string& id, const std::string& body);
std::string ChunkWithSize(const std::string& id, uint32_t size, const std::string& body);
// A "fmt " chunk; `extra` follows the 16 bytes of fields.
std::string FormatChunk(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t bits,
                        const std::string& extra = "");
// "RIFF", its size, "WAVE", then the chunks in order.
std::string Riff(const std::vector<std::string>& chunks);
// A plain integer PCM file with `dataBytes` bytes of a counting pattern.
std::string PcmWav(uint16_t channels, uint16_t bits, uint32_t rate, uint32_t dataBytes);
// A mono 16-bit file holding these samples.
std::string Mono16Wav(uint32_t rate, const std::vector<int16_t>& samples);

// A square wave of the given amplitude and period, `frames` samples long.
std::vector<int16_t> SquareWave(int frames, int16_t amplitude, int period);

// An Ogg Vorbis stream of a sine tone; byte-identical from run to run.
std::string EncodeOgg(int channels, int rate, int frames);

}  // namespace sound_files
