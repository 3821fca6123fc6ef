#include "audio/ogg.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int BYTES_PER_SAMPLE = 2;
constexpr int LITTLE_ENDIAN_WORDS = 0;
constexpr int SIGNED_WORDS = 1;
constexpr long SCAN_PIECE = 64 * 1024;
// Bytes reserved up front at most, however long the stream says it is (a
// forged length must not reserve memory); the block grows as decoding
// proceeds.
constexpr int64_t MAX_RESERVED_BYTES = 16 << 20;
// Frames one ov_read may return at most (the longest Vorbis block), and the
// most a link's untrimmed last block may add.
constexpr size_t READ_FRAMES = 4096;

// The stream as vorbisfile sees it: offsets count from where it started.
struct Source {
    FILE* file;
    long start;
};

size_t ReadSource(void* out, size_t size, size_t count, void* source) {
    return std::fread(out, size, count, static_cast<Source*>(source)->file);
}

int SeekSource(void* source, ogg_int64_t offset, int whence) {
    const Source* s = static_cast<const Source*>(source);
    if (whence == SEEK_SET) offset += s->start;
    if (offset > LONG_MAX || offset < LONG_MIN) return -1;
    return std::fseek(s->file, long(offset), whence);
}

long TellSource(void* source) {
    const Source* s = static_cast<const Source*>(source);
    const long at = std::ftell(s->file);
    return at < 0 ? at : at - s->start;
}

// The caller's stream stays open.
const ov_callbacks CALLBACKS = {ReadSource, SeekSource, nullptr, TellSource};

// The links of a stream one after the other, each a single logical stream
// whose three Vorbis headers are read as its pages arrive.
class LinkCheck {
public:
    LinkCheck() { Reset(); }
    ~LinkCheck() { Clear(); }
    LinkCheck(const LinkCheck&) = delete;
    LinkCheck& operator=(const LinkCheck&) = delete;

    // False once the pages cannot be a sequence of whole Vorbis links.
    bool Take(ogg_page* page) {
        if (ogg_page_bos(page)) {
            if (m_open && m_headers < VORBIS_HEADERS) return false;  // the link before is unfinished
            Clear();
            Reset();
            ogg_stream_init(&m_stream, ogg_page_serialno(page));
            m_open = true;
        } else if (!m_open || ogg_page_serialno(page) != m_stream.serialno) {
            return false;  // a page of no link, or of a second stream beside it
        }
        if (m_headers == VORBIS_HEADERS) return true;
        if (ogg_stream_pagein(&m_stream, page) != 0) return false;
        ogg_packet packet;
        while (m_headers < VORBIS_HEADERS) {
            const int got = ogg_stream_packetout(&m_stream, &packet);
            if (got == 0) break;
            if (got < 0 || vorbis_synthesis_headerin(&m_info, &m_comment, &packet) != 0) return false;
            ++m_headers;
        }
        return true;
    }
    bool Complete() const { return m_open && m_headers == VORBIS_HEADERS; }

private:
    static constexpr int VORBIS_HEADERS = 3;
    ogg_stream_state m_stream;
    vorbis_info m_info;
    vorbis_comment m_comment;
    int m_headers = 0;
    bool m_open = false;

    void Reset() {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
        m_headers = 0;
        m_open = false;
    }
    void Clear() {
        if (m_open) ogg_stream_clear(&m_stream);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
};

// True when the stream from here to its end is whole Ogg pages with correct
// checksums (nothing damaged, cut off or appended), making links of one
// Vorbis stream each with valid headers. vorbisfile itself passes over a
// damaged or unfinished last page without a word, and leaks when a later
// link's headers are damaged, so such files never reach it.
bool WholeLinks(FILE* f) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    LinkCheck links;
    ogg_page page;
    bool whole = true, ended = false;
    while (whole && !ended) {
        char* room = ogg_sync_buffer(&sync, SCAN_PIECE);
        const size_t got = room ? std::fread(room, 1, size_t(SCAN_PIECE), f) : 0;
        ogg_sync_wrote(&sync, long(got));
        ended = got == 0;
        long step;
        while (whole && (step = ogg_sync_pageseek(&sync, &page)) != 0) {
            whole = step > 0 && links.Take(&page);  // skipped bytes are no valid page
        }
        if (!room) whole = false;
    }
    // Bytes of a page begun but not finished are still held.
    whole = whole && sync.fill == sync.returned && links.Complete();
    ogg_sync_clear(&sync);
    return whole;
}

// Every link of a chained stream must share the first one's channels and
// rate: the block has one format.
bool OneFormat(OggVorbis_File* vf) {
    const vorbis_info* first = ov_info(vf, 0);
    if (!first || first->channels < 1 || first->rate < 1 || first->rate > INT_MAX) return false;
    for (long link = 1; link < ov_streams(vf); ++link) {
        const vorbis_info* info = ov_info(vf, int(link));
        if (!info || info->channels != first->channels || info->rate != first->rate) return false;
    }
    return true;
}

// Growable block of interleaved 16-bit frames.
struct Pcm {
    short* samples = nullptr;
    size_t capacity = 0, frames = 0;
    int channels = 0;

    bool Reserve(size_t wanted) {
        if (wanted <= capacity) return true;
        short* grown = static_cast<short*>(std::realloc(samples, wanted * size_t(channels) * sizeof(short)));
        if (!grown) return false;
        samples = grown;
        capacity = wanted;
        return true;
    }
};

// Decodes every link to the end; false on a hole, a damaged packet or fewer
// frames than the stream declares.
bool DecodeAll(OggVorbis_File* vf, Pcm* pcm) {
    const int64_t declared = ov_pcm_total(vf, -1);
    const int64_t frameBytes = int64_t(pcm->channels) * BYTES_PER_SAMPLE;
    if (declared < 0 || declared > INT_MAX / frameBytes) return false;
    const int64_t reserved = declared < MAX_RESERVED_BYTES / frameBytes ? declared : MAX_RESERVED_BYTES / frameBytes;
    if (!pcm->Reserve(size_t(reserved) + READ_FRAMES)) return false;
    // More than the declared length plus each link's last block is damage.
    const size_t most = size_t(declared) + READ_FRAMES * size_t(ov_streams(vf));
    for (;;) {
        if (pcm->capacity - pcm->frames < READ_FRAMES && !pcm->Reserve(pcm->capacity * 2)) return false;
        char* room = reinterpret_cast<char*>(pcm->samples + pcm->frames * size_t(pcm->channels));
        const size_t roomBytes = (pcm->capacity - pcm->frames) * size_t(frameBytes);
        int link = 0;
        const long got = ov_read(vf, room, int(roomBytes < INT_MAX ? roomBytes : INT_MAX), LITTLE_ENDIAN_WORDS,
                                 BYTES_PER_SAMPLE, SIGNED_WORDS, &link);
        if (got < 0) return false;
        if (got == 0) break;
        pcm->frames += size_t(got) / size_t(frameBytes);
        if (pcm->frames > most) return false;
    }
    // A last page without the end-of-stream flag leaves its block untrimmed:
    // the declared length holds.
    if (pcm->frames < size_t(declared)) return false;
    pcm->frames = size_t(declared);
    return true;
}

}  // namespace

// Decoded with libvorbisfile, which checks every page's checksum and plays
// chained streams link after link; links of another channel count or rate
// make the stream unusable as one block and it is refused.
unsigned char* LoadOGG(FILE* f, int* length, int* channels, int* format, int* hertz) {
    Source source{f, std::ftell(f)};
    if (source.start < 0 || !WholeLinks(f) || std::fseek(f, source.start, SEEK_SET) != 0) return nullptr;
    OggVorbis_File vf;
    if (ov_open_callbacks(&source, &vf, nullptr, 0, CALLBACKS) != 0) return nullptr;
    Pcm pcm;
    // Opening a chained stream reads up to its last link; decoding starts
    // from the first frame of the first link.
    bool ok = ov_seekable(&vf) && OneFormat(&vf) && ov_pcm_seek(&vf, 0) == 0;
    long rate = 0;
    if (ok) {
        pcm.channels = ov_info(&vf, 0)->channels;
        rate = ov_info(&vf, 0)->rate;
        ok = DecodeAll(&vf, &pcm);
    }
    ov_clear(&vf);
    if (!ok) {
        std::free(pcm.samples);
        return nullptr;
    }
    *length = int(pcm.frames);
    *channels = pcm.channels;
    *format = BYTES_PER_SAMPLE;
    *hertz = int(rate);
    return reinterpret_cast<unsigned char*>(pcm.samples);
}
