#include "audio/ogg.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdlib>

namespace {

// Room kept free for one decoded frame (the largest a Vorbis frame yields).
constexpr int FRAME_ROOM = 4096;
constexpr int BYTES_PER_SAMPLE = 2;

}  // namespace

unsigned char* LoadOGG(FILE* f, int* length, int* channels, int* format, int* hertz) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_file(f, 0, &error, nullptr);
    if (!vorbis) return nullptr;
    // The length the stream's last page declares; a stream without a proper
    // last page (truncated) declares none.
    const unsigned declaredFrames = stb_vorbis_stream_length_in_samples(vorbis);
    if (declaredFrames == 0) {
        stb_vorbis_close(vorbis);
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int streamChannels = info.channels;

    size_t capacity = FRAME_ROOM;
    size_t frames = 0;
    short* samples = static_cast<short*>(std::malloc(capacity * streamChannels * sizeof(short)));
    while (samples) {
        short* room = samples + frames * streamChannels;
        int n = stb_vorbis_get_frame_short_interleaved(vorbis, streamChannels, room,
                                                       int((capacity - frames) * streamChannels));
        if (n == 0) break;
        frames += size_t(n);
        if (capacity - frames < size_t(FRAME_ROOM)) {
            capacity *= 2;
            short* grown = static_cast<short*>(std::realloc(samples, capacity * streamChannels * sizeof(short)));
            if (!grown) std::free(samples);
            samples = grown;
        }
    }
    // A corrupt stream decodes in part (damaged pages are skipped); such a
    // file is refused rather than played with gaps.
    const bool damaged = frames != declaredFrames || stb_vorbis_get_error(vorbis) != VORBIS__no_error;
    stb_vorbis_close(vorbis);
    if (damaged) std::free(samples);
    if (!samples || damaged) return nullptr;

    *length = int(frames);
    *channels = streamChannels;
    *format = BYTES_PER_SAMPLE;
    *hertz = int(info.sample_rate);
    return reinterpret_cast<unsigned char*>(samples);
}
