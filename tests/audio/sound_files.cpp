#include "tests/audio/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace sound_files {

namespace {

constexpr uint32_t RIFF_HEADER_BYTES = 4;  // "WAVE" counts into the RIFF size
constexpr int OGG_SERIAL = 20240401;       // fixed, so the output is reproducible
constexpr float OGG_QUALITY = 0.4f;
constexpr int ENCODE_PIECE = 1024;
constexpr float TONE_HZ = 440.0f;
constexpr float TONE_LEVEL = 0.5f;
constexpr float TWO_PI = 6.2831853f;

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
    return ChunkWithSize(id, uint32_t(body.size()), body);
}

std::string FormatChunk(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t bits,
                        const std::string& extra) {
    const uint16_t blockAlign = uint16_t(channels * (bits / 8));
    return Chunk("fmt ", Le16(audioFormat) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) +
                             Le16(blockAlign) + Le16(bits) + extra);
}

std::string Riff(const std::vector<std::string>& chunks) {
    std::string body;
    for (const std::string& c : chunks) body += c;
    return "RIFF" + Le32(uint32_t(body.size()) + RIFF_HEADER_BYTES) + "WAVE" + body;
}

std::string PcmWav(uint16_t channels, uint16_t bits, uint32_t rate, uint32_t dataBytes) {
    std::string data(dataBytes, '\0');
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

std::string EncodeOgg(int channels, int rate, int frames) {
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
    ogg_stream_init(&stream, OGG_SERIAL);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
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
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                AppendPages(&stream, &out, false);
            }
        }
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

}  // namespace sound_files
