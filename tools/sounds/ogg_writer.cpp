/*
 * Encodes a whole sample buffer in one pass. WriteOggVorbis opens the file and drives an Encoder
 * in a fixed order: headers, chunks of audio, then an empty write that ends the stream. Inside,
 * samples become blocks, blocks become packets and packets become Ogg pages, which go to the file
 * as they fill. The first failure stops the loop and becomes the result.
 */
#include "tools/sounds/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace synth {
namespace {

// Frames handed to the encoder per call.
constexpr int CHUNK_FRAMES = 4096;

// Owns the encoder state and the output file for one encode.
class Encoder {
public:
    // info_ and comment_ are initialised even when the settings are refused, because the
    // destructor clears both regardless. The other three states exist only when ready_ is true.
    Encoder(std::FILE* file, const OggSettings& settings) : file_(file), channels_(settings.channels) {
        vorbis_info_init(&info_);
        ready_ = vorbis_encode_init_vbr(&info_, settings.channels, settings.sampleRate, settings.quality) == 0;
        vorbis_comment_init(&comment_);
        if (!ready_) return;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, settings.serial);
    }

    ~Encoder() {
        // States are cleared in reverse order of creation; dsp_ refers to info_, so info_ goes
        // last.
        if (ready_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    bool WriteHeaders() {
        if (!ready_) return false;
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The headers end on their own page, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) WritePage(page);
        return ok_;
    }

    // Splits the interleaved samples into libvorbis's one array per channel. With zero frames the
    // pointer is not read, and the zero passed on tells the encoder that no more input follows.
    bool Write(const float* interleaved, long frames) {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
            for (long i = 0; i < frames; ++i)
                for (int c = 0; c < channels_; ++c) buffer[c][i] = interleaved[i * channels_ + c];
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        Drain();
        return ok_;
    }

private:
    // Has to run after each write: it takes out every block the encoder can complete so far, and
    // input too short for a block stays inside for the next call.
    void Drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page) != 0) WritePage(page);
            }
        }
        // Until the last packet has gone in, a partly filled page waits for more packets. After
        // it, the remainder is forced out, or the end of the tune would be lost.
        if (ogg_stream_eos(&stream_) == 0) return;
        while (ogg_stream_flush(&stream_, &page) != 0) WritePage(page);
    }

    void WritePage(const ogg_page& page) {
        // ok_ stays false after the first short write, and the && then skips all later writes.
        ok_ = ok_ && std::fwrite(page.header, 1, page.header_len, file_) == static_cast<size_t>(page.header_len);
        ok_ = ok_ && std::fwrite(page.body, 1, page.body_len, file_) == static_cast<size_t>(page.body_len);
    }

    std::FILE* file_;
    int channels_;
    bool ready_ = false, ok_ = true;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& interleaved, const OggSettings& settings) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok;
    {
        Encoder encoder(file, settings);
        ok = encoder.WriteHeaders();
        const long frames = static_cast<long>(interleaved.size()) / settings.channels;
        for (long at = 0; ok && at < frames; at += CHUNK_FRAMES) {
            // The last chunk takes what is left: 10000 frames go out as 4096, 4096 and 1808.
            const long n = frames - at < CHUNK_FRAMES ? frames - at : CHUNK_FRAMES;
            ok = encoder.Write(interleaved.data() + at * settings.channels, n);
        }
        // Zero frames marks the end of the stream.
        ok = ok && encoder.Write(nullptr, 0);
    }
    // fclose comes first in the expression so that the file is closed even after a failure. Its
    // result counts because buffered data may only reach the disk here.
    return std::fclose(file) == 0 && ok;
}

}  // namespace synth
