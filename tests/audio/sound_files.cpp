/*
 * Builds sound files as byte strings in memory, so that tests can bend them before decoding. WAVE
 * files grow from the inside out: little-endian numbers fill chunks, chunks are joined, and the
 * RIFF wrapper adds the size. Ogg streams come from a full libvorbis encoder run and can be split
 * into pages, changed and joined again. A page changed in place needs its checksum stored again
 * before decoding, since the checksum covers header and body.
 */
#include "tests/audio/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace sound_files {

namespace {

constexpr uint32_t RIFF_HEADER_BYTES = 4;  // "WAVE" counts into the RIFF size
constexpr float OGG_QUALITY = 0.4f;
constexpr int ENCODE_PIECE = 1024;
constexpr float TONE_HZ = 440.0f;
constexpr float TONE_LEVEL = 0.5f;
constexpr float TWO_PI = 6.2831853f;

// Without `flush` libogg hands out a page only once enough data has gathered; with it, what is
// left comes out as a short page. Both calls return 0 when nothing is ready, which ends the loop.
void AppendPages(ogg_stream_state* stream, std::string* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        out->append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out->append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}

}  // namespace

std::string Le16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

std::string Le32(uint32_t v) { return Le16(uint16_t(v & 0xFFFF)) + Le16(uint16_t(v >> 16)); }

std::string ChunkWithSize(const std::string& id, uint32_t size, const std::string& body) {
    return id + Le32(size) + body;
}

std::string Chunk(const std::string& id, const std::string& body) {
    // The stored size leaves the pad byte out: "abc" stores 3 and takes 4 + 4 + 3 + 1 = 12 bytes.
    const std::string pad(body.size() % 2, '\0');
    return ChunkWithSize(id, uint32_t(body.size()), body) + pad;
}

std::string FormatChunkAligned(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t blockAlign,
                               uint16_t bits, const std::string& extra) {
    return Chunk("fmt ", Le16(audioFormat) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) +
                             Le16(blockAlign) + Le16(bits) + extra);
}

std::string FormatChunk(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t bits,
                        const std::string& extra) {
    // Rounds the bits up to whole bytes: 12 bits give 19 / 8 = 2. Zero bits or zero channels give
    // an alignment of 0.
    return FormatChunkAligned(audioFormat, channels, rate, uint16_t(channels * ((bits + 7) / 8)), bits, extra);
}

// The length must be given: the text holds zero bytes, and without it the string would end before
// the first of them.
const std::string PCM_SUBFORMAT("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
const std::string FLOAT_SUBFORMAT("\x03\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);

std::string ExtensibleFormatChunk(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t validBits,
                                  const std::string& subFormat) {
    // 2 bytes of valid bits, 4 of channel mask and 16 of sub-format; the size field itself does
    // not count.
    constexpr uint16_t EXTENSION_BYTES = 22;
    constexpr uint32_t FRONT_LEFT_RIGHT = 3;
    return FormatChunk(WAVE_EXTENSIBLE, channels, rate, bits,
                       Le16(EXTENSION_BYTES) + Le16(validBits) + Le32(FRONT_LEFT_RIGHT) + subFormat);
}

std::string Riff(const std::vector<std::string>& chunks) {
    std::string body;
    for (const std::string& c : chunks) body += c;
    return "RIFF" + Le32(uint32_t(body.size()) + RIFF_HEADER_BYTES) + "WAVE" + body;
}

std::string PcmWav(uint16_t channels, uint16_t bits, uint32_t rate, uint32_t dataBytes) {
    std::string data(dataBytes, '\0');
    // Since 7 is odd, the stored byte repeats only after 256 steps, so data read a few bytes off
    // compares as different.
    for (uint32_t i = 0; i < dataBytes; ++i) data[i] = char(i * 7);
    return Riff({FormatChunk(WAVE_PCM, channels, rate, bits), Chunk("data", data)});
}

std::string Mono16Wav(uint32_t rate, const std::vector<int16_t>& samples) {
    std::string data;
    for (int16_t s : samples) data += Le16(uint16_t(s));
    return Riff({FormatChunk(WAVE_PCM, 1, rate, 16), Chunk("data", data)});
}

std::vector<int16_t> SquareWave(int frames, int16_t amplitude, int period) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[size_t(i)] = (i % period) < period / 2 ? amplitude : int16_t(-amplitude);
    return samples;
}

std::string EncodeOgg(int channels, int rate, int frames, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, OGG_QUALITY);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing here makes the sound start on a fresh page. Tests count on it: the second page
    // begins with the comment header, the third holds sound.
    AppendPages(&stream, &out, true);

    int written = 0;
    for (;;) {
        const int n = std::min(ENCODE_PIECE, frames - written);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) {
                const float value = TONE_LEVEL * std::sin(TWO_PI * TONE_HZ * float(written + i) / float(rate));
                for (int c = 0; c < channels; ++c) buffer[c][i] = value;
            }
            written += n;
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end of the stream
        // One write may complete several blocks or none, so the finished ones are drained before
        // more sound goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                AppendPages(&stream, &out, false);
            }
        }
        // The loop ends only after the 0 has been written and the blocks it released are drained;
        // leaving earlier would lose the end of the tone.
        if (n == 0) break;
    }
    AppendPages(&stream, &out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<std::string> OggPages(const std::string& stream) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* room = ogg_sync_buffer(&sync, long(stream.size()));
    std::copy(stream.begin(), stream.end(), room);
    ogg_sync_wrote(&sync, long(stream.size()));
    std::vector<std::string> pages;
    ogg_page page;
    // The page points into the sync buffer, so its bytes are copied before the next call. The loop
    // stops at bytes that form no whole page.
    while (ogg_sync_pageout(&sync, &page) == 1) {
        pages.emplace_back(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        pages.back().append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
    ogg_sync_clear(&sync);
    return pages;
}

std::string JoinPages(const std::vector<std::string>& pages) {
    std::string out;
    for (const std::string& p : pages) out += p;
    return out;
}

int64_t PageGranule(const std::string& page) {
    uint64_t granule = 0;
    // Little-endian, read from the top byte down: E8 03 gives 3 << 8 | 0xE8 = 1000. The cast to
    // uint8_t keeps a byte above 0x7F from being sign-extended over the others.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | uint8_t(page[OGG_GRANULE_AT + size_t(i)]);
    return int64_t(granule);
}

void SetPageGranule(std::string* page, int64_t granule) {
    for (size_t i = 0; i < 8; ++i) (*page)[OGG_GRANULE_AT + i] = char(uint64_t(granule) >> (8 * i) & 0xFF);
}

void ResealPage(std::string* page) {
    ogg_page og;
    // The last fixed header byte counts the segment table's entries, one byte each: with 20
    // segments the body starts at 27 + 20 = 47. The page must hold at least the fixed header.
    const size_t headerBytes = OGG_HEADER_BYTES + uint8_t((*page)[OGG_HEADER_BYTES - 1]);
    og.header = reinterpret_cast<unsigned char*>(&(*page)[0]);
    og.header_len = long(headerBytes);
    og.body = og.header + headerBytes;
    og.body_len = long(page->size() - headerBytes);
    ogg_page_checksum_set(&og);
}

}  // namespace sound_files
