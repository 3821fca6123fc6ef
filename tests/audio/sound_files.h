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

// An identifier, its size and the body, then a pad byte after an odd size.
std::string Chunk(const std::string& id, const std::string& body);
// The same with any size stored and no pad byte: bent layouts.
std::string ChunkWithSize(const std::string& id, uint32_t size, const std::string& body);
// A "fmt " chunk; `extra` follows the 16 bytes of fields. The block
// alignment holds each sample in whole bytes (12 bits in 2).
std::string FormatChunk(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t bits,
                        const std::string& extra = "");
// The same with the block alignment given.
std::string FormatChunkAligned(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t blockAlign,
                               uint16_t bits, const std::string& extra = "");
// The sub-format GUIDs of an extensible format chunk, as stored.
extern const std::string PCM_SUBFORMAT;
extern const std::string FLOAT_SUBFORMAT;
// An extensible "fmt " chunk: `bits` per container, `validBits` of them used.
std::string ExtensibleFormatChunk(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t validBits,
                                  const std::string& subFormat);
// "RIFF", its size, "WAVE", then the chunks in order.
std::string Riff(const std::vector<std::string>& chunks);
// A plain integer PCM file with `dataBytes` bytes of a counting pattern.
std::string PcmWav(uint16_t channels, uint16_t bits, uint32_t rate, uint32_t dataBytes);
// A mono 16-bit file holding these samples.
std::string Mono16Wav(uint32_t rate, const std::vector<int16_t>& samples);

// A square wave of the given amplitude and period, `frames` samples long.
std::vector<int16_t> SquareWave(int frames, int16_t amplitude, int period);

// An Ogg Vorbis stream of a sine tone; byte-identical from run to run. A
// chained file joins streams of distinct serial numbers.
constexpr int OGG_SERIAL = 20240401;
std::string EncodeOgg(int channels, int rate, int frames, int serial = OGG_SERIAL);

// The pages of an Ogg stream in order, each as its bytes.
std::vector<std::string> OggPages(const std::string& stream);
std::string JoinPages(const std::vector<std::string>& pages);
// Page header fields that tests bend, and the checksum stored again after.
constexpr size_t OGG_FLAGS_AT = 5;
constexpr char OGG_LAST_PAGE_FLAG = 0x04;
constexpr size_t OGG_GRANULE_AT = 6;
constexpr size_t OGG_HEADER_BYTES = 27;  // before the segment table
int64_t PageGranule(const std::string& page);
void SetPageGranule(std::string* page, int64_t granule);
void ResealPage(std::string* page);

}  // namespace sound_files
