// WAVE and Ogg Vorbis decoding, and the choice of decoder by extension.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/audio_device.h"
#include "audio/ogg.h"
#include "audio/wav.h"
#include "tests/audio/sound_files.h"
#include "tests/support/process.h"
#include "tests/support/test_host.h"

using namespace sound_files;

namespace {

struct Decoded {
    bool ok = false;
    int length = -1, channels = -1, format = -1, hertz = -1;
    std::string data;  // the block's first length × channels × format bytes
};

using Decoder = unsigned char* (*)(FILE*, int*, int*, int*, int*);

Decoded Decode(Decoder decoder, const std::string& bytes) {
    Decoded d;
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!f) return d;
    unsigned char* block = decoder(f, &d.length, &d.channels, &d.format, &d.hertz);
    std::fclose(f);
    if (!block) return d;
    d.ok = true;
    d.data.assign(reinterpret_cast<char*>(block), size_t(d.length) * size_t(d.channels) * size_t(d.format));
    std::free(block);
    return d;
}

std::string Pattern(size_t n) { return PcmWav(1, 8, 8000, uint32_t(n)).substr(44); }

struct WavCase {
    const char* name;
    std::string bytes;
    bool loads;
    int length, channels, format, hertz;
};

TEST(WavReader, TableOfFiles) {
    const std::string list = Chunk("LIST", std::string(10, 'x'));
    const std::string fmt16 = FormatChunk(WAVE_PCM, 2, 44100, 16);
    const std::string data4000 = Chunk("data", Pattern(4000));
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
        {"extensible format", Riff({FormatChunk(WAVE_EXTENSIBLE, 2, 44100, 16, Le16(22) + std::string(22, '\0')),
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
        ASSERT_EQ(d.ok, c.loads);
        if (!c.loads) continue;
        EXPECT_EQ(d.length, c.length);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.hertz, c.hertz);
    }
}

TEST(WavReader, DataBytesArePassedOnAsStored) {
    const std::string data = Pattern(4000);
    const std::string extra = Le16(0xABCD);  // the 18-byte chunk's extension field must not leak into the data
    Decoded d = Decode(LoadWAV, Riff({FormatChunk(WAVE_PCM, 2, 44100, 16, extra), Chunk("LIST", "abc"),
                                      Chunk("data", data)}));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.data, data);
}

TEST(WavReader, EveryTruncationYieldsNothing) {
    const std::string whole = Riff({FormatChunk(WAVE_PCM, 2, 44100, 16), Chunk("LIST", "abcd"),
                                    Chunk("data", Pattern(400))});
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Decode(LoadWAV, whole.substr(0, n)).ok);
    }
    EXPECT_TRUE(Decode(LoadWAV, whole).ok);
}

TEST(WavReader, LaterCompleteDataChunkIsNotReached) {
    // A short "data" chunk swallows the rest of the file, so nothing after it counts.
    const std::string fmt = FormatChunk(WAVE_PCM, 1, 8000, 8);
    EXPECT_FALSE(Decode(LoadWAV, Riff({fmt, ChunkWithSize("data", 100, "xy"), Chunk("data", "abcd")})).ok);
    Decoded d = Decode(LoadWAV, Riff({fmt, Chunk("data", "abcd"), Chunk("data", "efgh")}));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.data, "abcd");
}

struct OggCase {
    int channels, rate, frames;
};

TEST(OggReader, DecodesTheWholeStream) {
    const OggCase cases[] = {{1, 22050, 10000}, {2, 44100, 5 * 44100}, {2, 8000, 100}};
    for (const OggCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.frames) + " frames");
        Decoded d = Decode(LoadOGG, EncodeOgg(c.channels, c.rate, c.frames));
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.length, c.frames);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.format, 2);
        EXPECT_EQ(d.hertz, c.rate);
        // The tone was encoded at half of full scale.
        int peak = 0;
        for (size_t i = 0; i + 1 < d.data.size(); i += 2) {
            int16_t s;
            std::memcpy(&s, d.data.data() + i, sizeof s);
            peak = std::max(peak, std::abs(int(s)));
        }
        EXPECT_GT(peak, 12000);
        EXPECT_LT(peak, 20000);
    }
}

TEST(OggReader, DamagedStreamsYieldNothing) {
    const std::string whole = EncodeOgg(2, 22050, 22050);
    ASSERT_TRUE(Decode(LoadOGG, whole).ok);
    EXPECT_FALSE(Decode(LoadOGG, "").ok);
    EXPECT_FALSE(Decode(LoadOGG, "OggS but not really an ogg stream").ok);
    EXPECT_FALSE(Decode(LoadOGG, PcmWav(1, 8, 8000, 100)).ok);
    for (size_t n = 0; n < whole.size(); n += 97) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Decode(LoadOGG, whole.substr(0, n)).ok);
    }
    EXPECT_FALSE(Decode(LoadOGG, whole.substr(0, whole.size() - 1)).ok);
    std::string scrambled = whole;
    for (size_t i = scrambled.size() / 3; i < scrambled.size(); i += 7) scrambled[i] = char(scrambled[i] ^ 0x5A);
    EXPECT_FALSE(Decode(LoadOGG, scrambled).ok);
}

// Files reached through the host's file access; the name picks the decoder.
class AudioFiles : public ::testing::Test {
protected:
    TestHost host;
    std::string dir = MakeTempDir();

    Decoded Load(const std::string& name, const std::string& bytes) {
        WriteFile(dir + "/" + name, bytes);
        return LoadByName(name);
    }
    Decoded LoadByName(const std::string& name) {
        Decoded d;
        unsigned char* block =
            gxtkLoadAudioData(bbFromUtf8(dir + "/" + name), &d.length, &d.channels, &d.format, &d.hertz);
        d.ok = block != nullptr;
        std::free(block);
        return d;
    }
};

TEST_F(AudioFiles, ExtensionChoosesTheDecoderWhateverItsCase) {
    const std::string wav = PcmWav(2, 16, 44100, 4000);
    const std::string ogg = EncodeOgg(1, 22050, 5000);
    struct Case {
        const char* name;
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
        EXPECT_EQ(d.ok, c.loads);
        if (c.loads) {
            EXPECT_EQ(d.length, c.length);
        }
    }
}

TEST_F(AudioFiles, MissingFileLoadsNothing) { EXPECT_FALSE(LoadByName("missing.wav").ok); }

}  // namespace
