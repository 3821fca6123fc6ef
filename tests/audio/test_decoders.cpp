// WAVE and Ogg Vorbis decoding, and the choice of decoder by extension.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>

#include "audio/audio_device.h"
#include "audio/ogg.h"
#include "audio/wav.h"
#include "support/process.h"
#include "tests/audio/sound_files.h"
#include "tests/support/test_host.h"

using namespace sound_files;

namespace {

struct Decoded {
    // True when the decoder returned a block, even one of length 0: an empty data chunk still
    // loads.
    bool ok = false;
    int length = -1, channels = -1, format = -1, hertz = -1;
    std::string data;  // the block's first length × channels × format bytes
};

using Decoder = unsigned char* (*)(FILE*, int*, int*, int*, int*);

// Runs a decoder over bytes in memory, without a file on disk. The returned block belongs to the
// caller, so it is copied into `data` and freed here; a null block leaves `ok` false.
Decoded Decode(Decoder decoder, const std::string& bytes) {
    Decoded d;
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    // fmemopen may refuse a size of 0, so an empty file ends as not loaded either here or in the
    // decoder.
    if (!f) return d;
    unsigned char* block = decoder(f, &d.length, &d.channels, &d.format, &d.hertz);
    std::fclose(f);
    if (!block) return d;
    d.ok = true;
    // The length counts frames, not bytes: 1,000 frames of 2 channels at 2 bytes copy 4,000 bytes.
    d.data.assign(reinterpret_cast<char*>(block), size_t(d.length) * size_t(d.channels) * size_t(d.format));
    std::free(block);
    return d;
}

// Samples of the old and the new Ogg decoder may differ by this much.
constexpr int MAX_ROUNDING_DIFFERENCE = 1;

// The sound bytes alone: 44 skips 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk
// header. Keep `n` even, as an odd one would bring the chunk's pad byte along.
std::string Pattern(size_t n) { return PcmWav(1, 8, 8000, uint32_t(n)).substr(44); }

struct WavCase {
    const char* name;
    std::string bytes;
    // When false, the four figures after it are not compared.
    bool loads;
    int length, channels, format, hertz;
};

// Runs each layout through the WAVE decoder and compares the figures it reports; the bytes
// themselves are checked in the next test. Refused files differ from a loadable one in the point
// their name gives, so a failure leads to one rule of the reader.
TEST(WavReader, TableOfFiles) {
    // Ten bytes, an even size, so this chunk tests skipping alone; the odd LIST chunks below test
    // padding.
    const std::string list = Chunk("LIST", std::string(10, 'x'));
    const std::string fmt16 = FormatChunk(WAVE_PCM, 2, 44100, 16);
    const std::string data4000 = Chunk("data", Pattern(4000));
    // Lengths follow from bytes divided by block alignment: 4,002 / 4 gives 1,000 frames with 2
    // bytes dropped, and 4,000 bytes of 12-bit mono in 2-byte containers give 2,000. An alignment
    // of 3 does not divide among 2 channels, and one of 2 leaves each channel a single byte for 16
    // bits. `fmt16.substr(8)` is the format body without its identifier and size, so that a false
    // size can be put before it.
    const WavCase cases[] = {
        {"mono 8-bit", PcmWav(1, 8, 8000, 1000), true, 1000, 1, 1, 8000},
        {"stereo 8-bit", PcmWav(2, 8, 11025, 1000), true, 500, 2, 1, 11025},
        {"mono 16-bit", PcmWav(1, 16, 22050, 1000), true, 500, 1, 2, 22050},
        {"stereo 16-bit, 4000 bytes", PcmWav(2, 16, 44100, 4000), true, 1000, 2, 2, 44100},
        {"stereo 16-bit, 4002 bytes: partial frame dropped", PcmWav(2, 16, 44100, 4002), true, 1000, 2, 2, 44100},
        {"empty data chunk", PcmWav(1, 16, 8000, 0), true, 0, 1, 2, 8000},
        {"24-bit decodes (the device refuses it)", PcmWav(1, 24, 8000, 300), true, 100, 1, 3, 8000},
        {"six channels decode", PcmWav(6, 16, 8000, 1200), true, 100, 6, 2, 8000},
        {"LIST chunk before data", Riff({fmt16, list, data4000}), true, 1000, 2, 2, 44100},
        {"18-byte format chunk", Riff({FormatChunk(WAVE_PCM, 2, 44100, 16, Le16(0)), data4000}), true, 1000, 2, 2,
         44100},
        {"fmt not first", Riff({list, fmt16, data4000}), false, 0, 0, 0, 0},
        {"float format", Riff({FormatChunk(WAVE_FLOAT, 2, 44100, 32), data4000}), false, 0, 0, 0, 0},
        // RIFF pads a chunk of odd size to an even offset.
        {"odd LIST chunk with its pad byte", Riff({fmt16, Chunk("LIST", "abc"), data4000}), true, 1000, 2, 2, 44100},
        {"odd LIST chunk without a pad byte", Riff({fmt16, ChunkWithSize("LIST", 3, "abc"), data4000}), false, 0, 0,
         0, 0},
        {"17-byte format chunk with its pad byte", Riff({FormatChunk(WAVE_PCM, 2, 44100, 16, "x"), data4000}), true,
         1000, 2, 2, 44100},
        // The container size comes from the block alignment.
        {"12-bit mono in 2-byte containers", Riff({FormatChunk(WAVE_PCM, 1, 8000, 12), data4000}), true, 2000, 1, 2,
         8000},
        {"12-bit stereo in 2-byte containers", Riff({FormatChunk(WAVE_PCM, 2, 8000, 12), data4000}), true, 1000, 2, 2,
         8000},
        {"block alignment not a whole number of containers", Riff({FormatChunkAligned(WAVE_PCM, 2, 8000, 3, 8),
                                                                   data4000}),
         false, 0, 0, 0, 0},
        {"block alignment too small for the bits", Riff({FormatChunkAligned(WAVE_PCM, 2, 8000, 2, 16), data4000}),
         false, 0, 0, 0, 0},
        {"block alignment 0", Riff({FormatChunkAligned(WAVE_PCM, 1, 8000, 0, 8), data4000}), false, 0, 0, 0, 0},
        {"format chunk shorter than its fields", Riff({ChunkWithSize("fmt ", 14, fmt16.substr(8)), data4000}), false,
         0, 0, 0, 0},
        // Extensible headers: integer PCM as the sub-format only.
        {"extensible, PCM", Riff({ExtensibleFormatChunk(2, 44100, 16, 16, PCM_SUBFORMAT), data4000}), true, 1000, 2,
         2, 44100},
        {"extensible, 20 of 24 bits (the device refuses it)",
         Riff({ExtensibleFormatChunk(1, 48000, 24, 20, PCM_SUBFORMAT), Chunk("data", Pattern(3000))}), true, 1000, 1,
         3, 48000},
        {"extensible, float", Riff({ExtensibleFormatChunk(2, 44100, 32, 32, FLOAT_SUBFORMAT), data4000}), false, 0, 0,
         0, 0},
        {"extensible, unknown sub-format", Riff({ExtensibleFormatChunk(2, 44100, 16, 16, std::string(16, '\0')),
                                                 data4000}),
         false, 0, 0, 0, 0},
        {"extensible without its extension", Riff({FormatChunk(WAVE_EXTENSIBLE, 2, 44100, 16, Le16(0)), data4000}),
         false, 0, 0, 0, 0},
        {"extensible, extension cut short", Riff({FormatChunk(WAVE_EXTENSIBLE, 2, 44100, 16, Le16(22) + PCM_SUBFORMAT),
                                                  data4000}),
         false, 0, 0, 0, 0},
        {"no data chunk", Riff({fmt16, list}), false, 0, 0, 0, 0},
        {"not RIFF", "RIFX" + PcmWav(1, 8, 8000, 100).substr(4), false, 0, 0, 0, 0},
        {"not WAVE", PcmWav(1, 8, 8000, 100).replace(8, 4, "AVI "), false, 0, 0, 0, 0},
        {"empty file", "", false, 0, 0, 0, 0},
        // Hostile headers.
        {"zero channels", Riff({FormatChunk(WAVE_PCM, 0, 8000, 16), data4000}), false, 0, 0, 0, 0},
        {"zero bits per sample", Riff({FormatChunk(WAVE_PCM, 1, 8000, 0), data4000}), false, 0, 0, 0, 0},
        {"4 bits per sample", Riff({FormatChunk(WAVE_PCM, 2, 8000, 4), data4000}), false, 0, 0, 0, 0},
        {"data larger than the file", Riff({fmt16, ChunkWithSize("data", 0xFFFFFFF0u, Pattern(16))}), false, 0, 0, 0,
         0},
        {"data one byte short", Riff({fmt16, ChunkWithSize("data", 4001, Pattern(4000))}), false, 0, 0, 0, 0},
        {"huge chunk before data", Riff({fmt16, ChunkWithSize("LIST", 0xFFFFFFFFu, ""), data4000}), false, 0, 0, 0,
         0},
        {"huge format chunk", Riff({ChunkWithSize("fmt ", 0xFFFFFFFFu, fmt16.substr(8)), data4000}), false, 0, 0, 0,
         0},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = Decode(LoadWAV, c.bytes);
        // A wrong outcome ends the whole test here, before figures of a block that may not exist
        // are compared; the cases after it do not run.
        ASSERT_EQ(d.ok, c.loads);
        if (!c.loads) continue;
        EXPECT_EQ(d.length, c.length);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.hertz, c.hertz);
    }
}

// Puts an extension field and an odd LIST chunk before the sound, so that the data starts at 12 +
// 26 + 12 + 8 = 58. A reader that miscounts the extension or the pad byte delivers a shifted
// pattern, which the full comparison catches.
TEST(WavReader, DataBytesArePassedOnAsStored) {
    const std::string data = Pattern(4000);
    const std::string extra = Le16(0xABCD);  // the 18-byte chunk's extension field must not leak into the data
    Decoded d = Decode(LoadWAV, Riff({FormatChunk(WAVE_PCM, 2, 44100, 16, extra), Chunk("LIST", "abc"),
                                      Chunk("data", data)}));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.data, data);
}

// Tries each prefix of a 456-byte file, from 0 to 455 bytes. The data size is even, so the file
// ends in sound and not in a pad byte, and even the longest prefix lacks a byte that its header
// promises.
TEST(WavReader, EveryTruncationYieldsNothing) {
    const std::string whole = Riff({FormatChunk(WAVE_PCM, 2, 44100, 16), Chunk("LIST", "abcd"),
                                    Chunk("data", Pattern(400))});
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Decode(LoadWAV, whole.substr(0, n)).ok);
    }
    // Shows that the prefixes were refused for being cut, not for something in the file itself.
    EXPECT_TRUE(Decode(LoadWAV, whole).ok);
}

TEST(WavReader, LaterCompleteDataChunkIsNotReached) {
    // A short "data" chunk swallows the rest of the file, so nothing after it counts.
    const std::string fmt = FormatChunk(WAVE_PCM, 1, 8000, 8);
    // The first chunk claims 100 bytes, but only its 2 and the 12 of the next chunk follow.
    // Looking for another "data" identifier inside them would wrongly find "abcd".
    EXPECT_FALSE(Decode(LoadWAV, Riff({fmt, ChunkWithSize("data", 100, "xy"), Chunk("data", "abcd")})).ok);
    // Two complete data chunks: the first one is the sound and the second is ignored, not
    // appended.
    Decoded d = Decode(LoadWAV, Riff({fmt, Chunk("data", "abcd"), Chunk("data", "efgh")}));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.data, "abcd");
}

struct OggCase {
    int channels, rate, frames;
};

TEST(OggReader, DecodesTheWholeStream) {
    // The last case is shorter than one piece fed to the encoder; the second needs many pieces and
    // pages.
    const OggCase cases[] = {{1, 22050, 10000}, {2, 44100, 5 * 44100}, {2, 8000, 100}};
    for (const OggCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.frames) + " frames");
        Decoded d = Decode(LoadOGG, EncodeOgg(c.channels, c.rate, c.frames));
        ASSERT_TRUE(d.ok);
        // Vorbis packets hold whole blocks, so the exact frame count has to come from the position
        // stored on the last page. A decoder that ignored it could return extra frames.
        EXPECT_EQ(d.length, c.frames);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.format, 2);
        EXPECT_EQ(d.hertz, c.rate);
        // The tone was encoded at half of full scale.
        int peak = 0;
        for (size_t i = 0; i + 1 < d.data.size(); i += 2) {
            int16_t s;
            // Copied out because the string's bytes need not be aligned for 16-bit access.
            std::memcpy(&s, d.data.data() + i, sizeof s);
            peak = std::max(peak, std::abs(int(s)));
        }
        // Half of full scale is about 16,384. The wide bounds leave room for lossy encoding, yet
        // silence, halved or doubled samples fall outside.
        EXPECT_GT(peak, 12000);
        EXPECT_LT(peak, 20000);
    }
}

// Decodes with the reference decoder the game used before (stb_vorbis).
Decoded DecodeWithReference(const std::string& bytes) {
    Decoded d;
    int channels = 0, rate = 0;
    short* samples = nullptr;
    // Returns frames per channel, or a negative number on failure. The samples are allocated by
    // the library and freed below, after the copy.
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                int(bytes.size()), &channels, &rate, &samples);
    if (frames < 0) return d;
    d.ok = true;
    d.length = frames;
    d.channels = channels;
    // stb_vorbis delivers 16-bit samples, so the result has the same shape as one from `Decode`
    // and the two compare field by field.
    d.format = 2;
    d.hertz = rate;
    d.data.assign(reinterpret_cast<char*>(samples), size_t(frames) * size_t(channels) * 2);
    std::free(samples);
    return d;
}

// The largest difference between two blocks of 16-bit samples of one size.
int LargestDifference(const std::string& a, const std::string& b) {
    int largest = 0;
    // Stops at the end of the shorter block, so a difference in size goes unnoticed here; callers
    // compare the sizes first.
    for (size_t i = 0; i + 1 < a.size() && i + 1 < b.size(); i += 2) {
        int16_t x, y;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        largest = std::max(largest, std::abs(int(x) - int(y)));
    }
    return largest;
}

// Checks a tune of the game's data against a second, independent decoder: equal shape first, then
// equal sound within the rounding limit.
TEST(OggReader, GeneratedTuneDecodesAsBefore) {
    const std::string tune = ReadFile(FUZEBRIX_DATA_DIR "/sfx/TuneA.ogg");
    // Stops here when there is nothing to decode, so that a data problem does not look like a
    // decoder failure.
    ASSERT_FALSE(tune.empty());
    const Decoded reference = DecodeWithReference(tune);
    const Decoded d = Decode(LoadOGG, tune);
    ASSERT_TRUE(reference.ok);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.length, reference.length);
    EXPECT_EQ(d.channels, reference.channels);
    EXPECT_EQ(d.hertz, reference.hertz);
    ASSERT_EQ(d.data.size(), reference.data.size());
    // The two decoders round the same floating-point output apart by at most a unit.
    EXPECT_LE(LargestDifference(d.data, reference.data), MAX_ROUNDING_DIFFERENCE);
}

// Bends every page of a stream and stores each page's checksum again.
template <class F>
std::string BendPages(const std::string& stream, F bend) {
    std::vector<std::string> pages = OggPages(stream);
    for (size_t i = 0; i < pages.size(); ++i) {
        // `bend` gets the page's index, the page count and the page to change in place. Storing
        // the checksum afterwards matters: otherwise a refused stream would only show that the
        // checksum was stale, not that the bent field was noticed.
        bend(i, pages.size(), &pages[i]);
        ResealPage(&pages[i]);
    }
    return JoinPages(pages);
}

// Three changes that keep a stream valid: no end flag, shifted positions and fewer pages. The
// sound must stay byte for byte that of the unchanged stream, or its beginning after the cut.
TEST(OggReader, ValidStreamsOfLessCommonShapesDecode) {
    const std::string whole = EncodeOgg(2, 22050, 4 * 22050);
    const Decoded plain = Decode(LoadOGG, whole);
    ASSERT_TRUE(plain.ok);
    ASSERT_EQ(plain.length, 4 * 22050);

    // The last page need not carry the end-of-stream flag.
    const std::string noEnd = BendPages(whole, [](size_t i, size_t n, std::string* page) {
        if (i == n - 1) (*page)[OGG_FLAGS_AT] = char((*page)[OGG_FLAGS_AT] & ~OGG_LAST_PAGE_FLAG);
    });
    // Proves that the flag was set before; otherwise the check below would decode the same stream
    // twice.
    ASSERT_NE(noEnd, whole);
    Decoded d = Decode(LoadOGG, noEnd);
    ASSERT_TRUE(d.ok);
    // Compared as a bool so that a failure prints the two sizes and not 352,800 bytes of sound.
    EXPECT_TRUE(d.data == plain.data) << d.data.size() << " bytes, not " << plain.data.size();

    // Sample positions may start anywhere (a stream cut out of a longer one).
    constexpr int64_t START = 1000000;
    const std::string shifted = BendPages(whole, [](size_t, size_t, std::string* page) {
        const int64_t granule = PageGranule(*page);
        // Header pages stand at 0 and a page on which no packet ends holds -1; both keep their
        // value. The last page moves from 88,200 to 1,088,200, while the length must stay 88,200.
        if (granule > 0) SetPageGranule(page, granule + START);
    });
    d = Decode(LoadOGG, shifted);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.length, plain.length);
    EXPECT_TRUE(d.data == plain.data) << d.data.size() << " bytes, not " << plain.data.size();

    // Cut after a whole page, the stream is a shorter valid one.
    const std::vector<std::string> pages = OggPages(whole);
    // With three pages or fewer, the cut below would remove nothing.
    ASSERT_GT(pages.size(), 3u);
    const std::vector<std::string> head(pages.begin(), pages.begin() + 3);  // the headers and one page of sound
    d = Decode(LoadOGG, JoinPages(head));
    ASSERT_TRUE(d.ok);
    // A page's position counts the frames complete by its end, and this stream starts at 0, so the
    // last page kept gives the length.
    EXPECT_EQ(d.length, PageGranule(head.back()));
    EXPECT_TRUE(d.data == plain.data.substr(0, d.data.size()));
}

// Links follow each other whole, with serial numbers of their own. The result must be both sounds
// end to end, 5,000 + 7,000 = 12,000 frames, with no gap or blend where they meet.
TEST(OggReader, ChainedStreamsDecodeLinkAfterLink) {
    const std::string first = EncodeOgg(2, 22050, 5000, OGG_SERIAL);
    const std::string second = EncodeOgg(2, 22050, 7000, OGG_SERIAL + 1);
    const Decoded a = Decode(LoadOGG, first), b = Decode(LoadOGG, second);
    ASSERT_TRUE(a.ok && b.ok);
    const Decoded chained = Decode(LoadOGG, first + second);
    ASSERT_TRUE(chained.ok);
    EXPECT_EQ(chained.length, 12000);
    EXPECT_TRUE(chained.data == a.data + b.data);
    // One block has one format: links of another rate or channel count are refused.
    EXPECT_FALSE(Decode(LoadOGG, first + EncodeOgg(2, 44100, 7000, OGG_SERIAL + 1)).ok);
    EXPECT_FALSE(Decode(LoadOGG, first + EncodeOgg(1, 22050, 7000, OGG_SERIAL + 1)).ok);
}

// The comment count of the comment header (the second page's first packet).
void ForgeCommentCount(std::string* page, uint32_t count) {
    // The body starts after the fixed header and the segment table, whose entry count is the
    // header's last byte.
    const size_t body = OGG_HEADER_BYTES + uint8_t((*page)[OGG_HEADER_BYTES - 1]);
    constexpr size_t VENDOR_LENGTH_AT = 7;  // after the packet type and "vorbis"
    uint32_t vendorLength;
    // The stored length is little-endian and is copied into an integer as it stands, so the helper
    // relies on a little-endian host.
    std::memcpy(&vendorLength, page->data() + body + VENDOR_LENGTH_AT, sizeof vendorLength);
    const std::string le = Le32(count);
    // The count follows the vendor text: with a text of 40 bytes it lies 7 + 4 + 40 = 51 bytes
    // into the body. Four bytes replace four, so the page length and segment table still fit.
    page->replace(body + VENDOR_LENGTH_AT + 4 + vendorLength, 4, le);
}

TEST(OggReader, DamagedStreamsYieldNothing) {
    const std::string whole = EncodeOgg(2, 22050, 22050);
    // The undamaged stream must load first, or the refusals below would prove nothing.
    ASSERT_TRUE(Decode(LoadOGG, whole).ok);
    EXPECT_FALSE(Decode(LoadOGG, "").ok);
    EXPECT_FALSE(Decode(LoadOGG, "OggS but not really an ogg stream").ok);
    EXPECT_FALSE(Decode(LoadOGG, PcmWav(1, 8, 8000, 100)).ok);

    // Cut inside a page (cuts after a whole page are valid shorter streams).
    std::vector<size_t> pageEnds;
    size_t end = 0;
    // Running totals: pages of 58 and 4,000 bytes would give the ends 58 and 4,058.
    for (const std::string& page : OggPages(whole)) pageEnds.push_back(end += page.size());
    // Samples cuts 97 bytes apart instead of trying each length, since every try decodes a stream.
    // The cut one byte before the end is tested on its own below, because the steps may miss it.
    for (size_t n = 1; n < whole.size(); n += 97) {
        if (std::find(pageEnds.begin(), pageEnds.end(), n) != pageEnds.end()) continue;
        SCOPED_TRACE(n);
        EXPECT_FALSE(Decode(LoadOGG, whole.substr(0, n)).ok);
    }
    EXPECT_FALSE(Decode(LoadOGG, whole.substr(0, whole.size() - 1)).ok);

    // A changed byte breaks its page's checksum: in the middle and on the last page.
    for (size_t at : {whole.size() / 2, whole.size() - 10}) {
        SCOPED_TRACE(at);
        std::string changed = whole;
        // XOR with a value other than 0 is sure to change the byte, whatever it was.
        changed[at] = char(changed[at] ^ 0x5A);
        EXPECT_FALSE(Decode(LoadOGG, changed).ok);
    }
    EXPECT_FALSE(Decode(LoadOGG, whole + "trailing bytes").ok);
    // A last page that declares far fewer frames than its packets hold.
    EXPECT_FALSE(Decode(LoadOGG, BendPages(whole, [](size_t i, size_t n, std::string* page) {
                     // The last page's position falls from 22,050 to 100, and the checksum is
                     // right again, so only the contradiction with the packets can give it away.
                     if (i == n - 1) SetPageGranule(page, 100);
                 })).ok);

    // A forged comment count with a correct checksum, in the only link and in
    // a later one (where the library would leak what it read of the link).
    for (uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x01000000u}) {
        // As signed numbers the first two counts are the largest int and -1; the third,
        // 16,777,216, is positive and moderate but still far more than the header holds.
        SCOPED_TRACE(count);
        const std::string forged = BendPages(whole, [count](size_t i, size_t, std::string* page) {
            // Page 0 holds the identification header alone, so the comment header begins page 1.
            if (i == 1) ForgeCommentCount(page, count);
        });
        EXPECT_FALSE(Decode(LoadOGG, forged).ok);
        EXPECT_FALSE(Decode(LoadOGG, whole + BendPages(EncodeOgg(2, 22050, 1000, OGG_SERIAL + 1), [count](
                                                           size_t i, size_t, std::string* page) {
                                         if (i == 1) ForgeCommentCount(page, count);
                                     })).ok);
    }
    // Pages of a second stream between those of the first (only single
    // streams, one link after the other, are tunes).
    std::vector<std::string> pages = OggPages(whole);
    const std::vector<std::string> other = OggPages(EncodeOgg(1, 8000, 100, OGG_SERIAL + 1));
    // Position 2 lies between the first stream's header pages and its sound, so the second stream
    // starts and ends inside the first instead of after it.
    pages.insert(pages.begin() + 2, other.begin(), other.end());
    EXPECT_FALSE(Decode(LoadOGG, JoinPages(pages)).ok);
}

// Files reached through the host's file access; the name picks the decoder.
class AudioFiles : public ::testing::Test {
protected:
    TestHost host;
    // The fixture is built anew for each test, so files written by one test are not in the
    // directory of another.
    std::string dir = MakeTempDir();

    Decoded Load(const std::string& name, const std::string& bytes) {
        WriteFile(dir + "/" + name, bytes);
        return LoadByName(name);
    }
    Decoded LoadByName(const std::string& name) {
        Decoded d;
        // Only the figures are kept: `data` stays empty, because these tests ask which decoder ran
        // and not what it delivered.
        unsigned char* block =
            gxtkLoadAudioData(bbFromUtf8(dir + "/" + name), &d.length, &d.channels, &d.format, &d.hertz);
        d.ok = block != nullptr;
        // Freeing null does nothing, so a refused file needs no branch of its own.
        std::free(block);
        return d;
    }
};

// The last two cases swap content and name, which shows that the extension decides and the content
// is not probed. "g.wav.txt" shows that only the final extension counts.
TEST_F(AudioFiles, ExtensionChoosesTheDecoderWhateverItsCase) {
    const std::string wav = PcmWav(2, 16, 44100, 4000);
    const std::string ogg = EncodeOgg(1, 22050, 5000);
    struct Case {
        const char* name;
        // A reference to one of the two strings above, which outlive the table, so the files are
        // not copied per case.
        const std::string& bytes;
        bool loads;
        int length;
    } cases[] = {
        {"a.wav", wav, true, 1000},  {"b.WAV", wav, true, 1000},   {"c.Wav", wav, true, 1000},
        {"d.ogg", ogg, true, 5000},  {"e.OGG", ogg, true, 5000},   {"f.mp3", wav, false, 0},
        {"noextension", wav, false, 0}, {"g.wav.txt", wav, false, 0}, {"h.ogg", wav, false, 0},
        {"i.wav", ogg, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = Load(c.name, c.bytes);
        // A mismatch here lets the remaining names run, so one failure shows the whole pattern.
        EXPECT_EQ(d.ok, c.loads);
        if (c.loads) {
            EXPECT_EQ(d.length, c.length);
        }
    }
}

// Goes past `Load`, which would write the file before reading it.
TEST_F(AudioFiles, MissingFileLoadsNothing) { EXPECT_FALSE(LoadByName("missing.wav").ok); }

}  // namespace
