// The generated sound effects and tunes: format, clean edges, matched
// levels, seamless loops and byte-identical regeneration.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/wav.h"
#include "game/layout/sounds.h"

namespace {

namespace fs = std::filesystem;

// The slots that the effect tests walk, in this order; vectors they fill by walking it share its
// indexes, so entry i belongs to EFFECT_SLOT_LIST[i]. Binding by reference keeps the array type,
// which std::size needs.
const auto& EFFECT_SLOT_LIST = EFFECT_SLOTS;
// Written out entry by entry, so a change to TUNE_COUNT stops the build until this list matches.
const char* const TUNE_NAMES[] = {TUNES[0].name, TUNES[1].name, TUNES[2].name};
static_assert(std::size(TUNE_NAMES) == TUNE_COUNT, "every tune is checked");

// Divides 16-bit samples: -32768 becomes -1.0 and 32767 ends just under 1.0.
constexpr double FULL_SCALE_SAMPLE = 32768.0;
constexpr int TUNE_RATE = 44100;
constexpr int TUNE_CHANNELS = 2;

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened yields an empty vector, which ParseWave then reports as "not
// RIFF/WAVE".
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads b[at] to b[at + 3] without a bounds check, so the caller must have checked the size. The
// top byte is widened to unsigned before its shift, because a value of 128 or more shifted by 24
// would not fit a signed int.
uint32_t Le32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
// Compares exactly four characters, and only after checking that four bytes are there, so it may
// be asked about an offset past the end.
bool Tag(const Bytes& b, size_t at, const char* tag) { return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + at); }

// A WAVE file read the way the game reads one: "fmt " must be the first
// chunk; later chunks are skipped until "data".
struct Wave {
    std::string error;  // empty when the file is acceptable
    uint32_t riffSize = 0;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    // A dataAt of 0 means that no data chunk was found; a real one cannot start there, as the RIFF
    // header and the fmt chunk come first.
    size_t dataAt = 0, dataSize = 0;
    std::vector<double> samples;  // first channel, -1..1
};

// Stops at the first check that fails and returns what was filled in so far, with the reason in
// error. The comma in each of those returns sets the error, then yields w.
Wave ParseWave(const Bytes& b) {
    Wave w;
    // FMT_BODY is the 12-byte RIFF/WAVE header plus the 8-byte header of the fmt chunk.
    constexpr size_t FMT_BODY = 20, MIN_FMT_SIZE = 16, CHUNK_HEADER = 8;
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return w.error = "not RIFF/WAVE", w;
    if (!Tag(b, 12, "fmt ")) return w.error = "first chunk is not fmt", w;
    w.riffSize = Le32(b, 4);
    const uint32_t fmtSize = Le32(b, 16);
    // Guarantees at least 36 bytes, which covers the last field read below, the bit depth at 34
    // and 35.
    if (fmtSize < MIN_FMT_SIZE || b.size() < FMT_BODY + fmtSize) return w.error = "short fmt chunk", w;
    w.format = Le16(b, 20);
    w.channels = Le16(b, 22);
    w.rate = Le32(b, 24);
    w.bits = Le16(b, 34);
    // Starts right after the fmt chunk: with a 16-byte body that is offset 36, and a data chunk
    // found there has its samples at 44.
    for (size_t at = FMT_BODY + fmtSize; at + CHUNK_HEADER <= b.size();) {
        const uint32_t size = Le32(b, at + 4);
        if (Tag(b, at, "data")) {
            w.dataAt = at + CHUNK_HEADER;
            w.dataSize = size;
            break;
        }
        at += CHUNK_HEADER + size;
    }
    if (w.dataAt == 0) return w.error = "no data chunk", w;
    // Must come before the sample loop, which trusts dataSize and reads without further bounds
    // checks.
    if (w.dataAt + w.dataSize > b.size()) return w.error = "data chunk runs past the end", w;
    // Zero channels are refused here too: frameBytes would be 0 and the loop below would never
    // advance.
    if (w.channels == 0 || w.bits != 16) return w.error = "not 16-bit", w;
    const size_t frameBytes = w.channels * 2u;
    // Steps by whole frames but reads only the first channel; an incomplete last frame is left
    // out. The cast to a signed type restores the sign: 0xC000 becomes -16384, stored as -0.5.
    for (size_t at = w.dataAt; at + frameBytes <= w.dataAt + w.dataSize; at += frameBytes)
        w.samples.push_back(static_cast<int16_t>(Le16(b, at)) / FULL_SCALE_SAMPLE);
    return w;
}

fs::path DataDir() { return FUZEBRIX_DATA_DIR; }

// Pads to three digits, so slot 7 gives "007.wav". The 16 bytes hold any 32-bit slot: 11
// characters, the extension and the terminator.
std::string EffectName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.wav", slot);
    return name;
}

// A missing or malformed file does not stop the caller; it comes back with error set and no
// samples.
Wave LoadEffect(int slot) { return ParseWave(ReadFile(DataDir() / FUZEBRIX_SFX_DIR / EffectName(slot))); }

double Peak(const std::vector<double>& x) {
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Covers from up to, but not including, to; an empty range gives 0 instead of dividing by zero.
// The caller keeps to within x.size().
double Rms(const std::vector<double>& x, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

// The floor turns silence into -180 dB instead of minus infinity, so differences between levels
// stay finite. A level of 0.5 gives about -6 dB.
double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

// Loudest 100 ms window (the whole sound if shorter), in dB.
double WindowLevelDb(const std::vector<double>& x, int rate) {
    // At 44100 Hz the window is 4410 samples and moves on by 441, so neighbouring windows overlap
    // by nine tenths. The rate must be at least 100, or the hop is 0 and the loop does not end.
    const size_t window = std::min(x.size(), static_cast<size_t>(rate / 10)), hop = rate / 100;
    double loudest = 0.0;
    // Only full windows count: 5000 samples at 44100 Hz are measured at 0 and 441, and the last
    // 149 fall in none.
    for (size_t at = 0; at + window <= x.size(); at += hop) loudest = std::max(loudest, Rms(x, at, at + window));
    return Db(loudest);
}

TEST(SoundEffects, EveryFileIsSixteenBitPcmWithItsFormatChunkFirst) {
    for (int slot : EFFECT_SLOT_LIST) {
        SCOPED_TRACE(EffectName(slot));
        const Bytes bytes = ReadFile(DataDir() / FUZEBRIX_SFX_DIR / EffectName(slot));
        // Tells a missing file apart from a malformed one. A failed ASSERT ends the whole test, so
        // later slots are then not examined.
        ASSERT_FALSE(bytes.empty());
        const Wave w = ParseWave(bytes);
        ASSERT_EQ(w.error, "");
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.rate == 44100 || w.rate == 22050);
        EXPECT_GT(w.dataSize, 0u);
        EXPECT_EQ(w.dataSize % (w.channels * 2u), 0u);
        // Also requires the data chunk to be the last one in the file.
        EXPECT_EQ(w.dataAt + w.dataSize, bytes.size()) << "data length disagrees with the file";
        // The RIFF size leaves out its own tag and size field, 8 bytes together: a 1044-byte file
        // must announce 1036.
        EXPECT_EQ(w.riffSize + 8u, bytes.size()) << "RIFF size disagrees with the file";
    }
}

// Reads each file with both ParseWave and LoadWAV and compares the results, so the other tests'
// view of a file is tied to what the game plays.
TEST(SoundEffects, TheGamesOwnReaderAcceptsEveryFile) {
    for (int slot : EFFECT_SLOT_LIST) {
        SCOPED_TRACE(EffectName(slot));
        const Wave w = ParseWave(ReadFile(DataDir() / FUZEBRIX_SFX_DIR / EffectName(slot)));
        FILE* f = std::fopen((DataDir() / FUZEBRIX_SFX_DIR / EffectName(slot)).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int length = 0, channels = 0, format = 0, hertz = 0;
        unsigned char* pcm = LoadWAV(f, &length, &channels, &format, &hertz);
        // Closed before the assertion below, which may leave the test early; the block is likewise
        // freed before the values are compared.
        std::fclose(f);
        ASSERT_NE(pcm, nullptr);
        std::free(pcm);
        EXPECT_EQ(format, 2);  // bytes per sample
        EXPECT_EQ(channels, w.channels);
        EXPECT_EQ(hertz, w.rate);
        // LoadWAV reports frames, not bytes: 1000 bytes of mono data must give 500.
        EXPECT_EQ(length, int(w.dataSize / (w.channels * 2u)));
    }
}

TEST(SoundEffects, StartAndEndAtSilenceWithoutDcOffset) {
    constexpr double EDGE = 0.01;           // first and last samples
    constexpr double EDGE_RMS_SHARE = 0.25;   // first / last half millisecond versus the peak
    constexpr double MAX_DC = 0.005;
    for (int slot : EFFECT_SLOT_LIST) {
        SCOPED_TRACE(EffectName(slot));
        const Wave w = LoadEffect(slot);
        ASSERT_EQ(w.error, "");
        const std::vector<double>& x = w.samples;
        // Half a millisecond: 22 samples at 44100 Hz, 11 at 22050 Hz.
        const size_t edge = w.rate / 2000, n = x.size();
        // Keeps the two edges apart, and makes front(), back() and n - edge valid below.
        ASSERT_GT(n, 2 * edge);
        EXPECT_LE(std::fabs(x.front()), EDGE);
        EXPECT_LE(std::fabs(x.back()), EDGE);
        const double peak = Peak(x);
        // One sample near zero may just be a loud wave crossing zero, so the energy of the whole
        // edge is checked as well, relative to the effect's own peak.
        EXPECT_LE(Rms(x, 0, edge), EDGE_RMS_SHARE * peak) << "starts abruptly";
        EXPECT_LE(Rms(x, n - edge, n), EDGE_RMS_SHARE * peak) << "stops abruptly";
        double sum = 0.0;
        for (double v : x) sum += v;
        EXPECT_LE(std::fabs(sum / n), MAX_DC);
    }
}

TEST(SoundEffects, LevelsAreMatchedAndNothingClips) {
    constexpr double BAND_DB = 4.0;    // around the median loudness
    constexpr double CEILING = 0.95;  // peak, of full scale
    constexpr double FLOOR = 0.2;     // peak: nothing is near-silent
    std::vector<double> levels;
    for (int slot : EFFECT_SLOT_LIST) {
        const Wave w = LoadEffect(slot);
        // Ending the test here keeps levels complete, so that its indexes still match the slot
        // list in the last loop.
        ASSERT_EQ(w.error, "") << EffectName(slot);
        const double peak = Peak(w.samples);
        EXPECT_LE(peak, CEILING) << EffectName(slot);
        EXPECT_GE(peak, FLOOR) << EffectName(slot);
        levels.push_back(WindowLevelDb(w.samples, w.rate));
    }
    // Sorts a copy, because levels must stay in slot order to name the effect that is off.
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values. One odd effect hardly moves a
    // median, whereas it would pull a mean towards itself.
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], median, BAND_DB) << EffectName(EFFECT_SLOT_LIST[i]);
}

TEST(SoundEffects, NoTwoAreAlike) {
    constexpr double MAX_CORRELATION = 0.9;
    std::vector<Wave> effects;
    for (int slot : EFFECT_SLOT_LIST) effects.push_back(LoadEffect(slot));
    for (size_t a = 0; a < effects.size(); ++a) {
        // Starting at a + 1 compares each pair once and no effect with itself.
        for (size_t b = a + 1; b < effects.size(); ++b) {
            const std::vector<double>&x = effects[a].samples, &y = effects[b].samples;
            // Samples are compared from the start of both effects, over the length of the shorter
            // one.
            const size_t n = std::min(x.size(), y.size());
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (size_t i = 0; i < n; ++i) {
                xy += x[i] * y[i];
                xx += x[i] * x[i];
                yy += y[i] * y[i];
            }
            // Dividing by both energies cancels volume: if y is 2x, xy is 2xx and the root is also
            // 2xx, giving 1. A silent or unloaded effect counts as 1.0, so it fails the check
            // instead of dividing by zero.
            const double correlation = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 1.0;
            // The absolute value also catches a copy with its sign flipped, which correlates at
            // -1.
            EXPECT_LT(std::fabs(correlation), MAX_CORRELATION)
                << EffectName(EFFECT_SLOT_LIST[a]) << " and " << EffectName(EFFECT_SLOT_LIST[b]);
        }
    }
}

// A tune decoded with stb_vorbis, one vector per channel.
struct Tune {
    int channels = 0, rate = 0;
    unsigned declaredFrames = 0;  // from the last page's granule position
    std::vector<std::vector<double>> channel;
};

// On failure the result has 0 channels and an empty channel list, so callers must assert the
// channel count before touching channel[0].
Tune DecodeTune(const char* name) {
    Tune t;
    const std::string path = (DataDir() / FUZEBRIX_SFX_DIR / (std::string(name) + ".ogg")).string();
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!v) return t;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    t.channels = info.channels;
    t.rate = static_cast<int>(info.sample_rate);
    t.declaredFrames = stb_vorbis_stream_length_in_samples(v);
    t.channel.resize(t.channels);
    constexpr int CHUNK_FRAME_COUNT = 4096;
    std::vector<short> buffer(CHUNK_FRAME_COUNT * t.channels);
    for (;;) {
        // Takes the buffer size in shorts but returns frames per channel: for stereo, 8192 shorts
        // hold at most 4096 frames. Zero marks the end of the stream.
        const int frames = stb_vorbis_get_samples_short_interleaved(v, t.channels, buffer.data(), static_cast<int>(buffer.size()));
        if (frames <= 0) break;
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < t.channels; ++c) t.channel[c].push_back(buffer[i * t.channels + c] / FULL_SCALE_SAMPLE);
    }
    stb_vorbis_close(v);
    return t;
}

// Takes its values by copy because nth_element reorders them. They must not be empty. The index is
// rounded down: 0.95 of 11 values gives 9.5, so index 9, the second largest.
double Percentile(std::vector<double> values, double fraction) {
    const size_t k = static_cast<size_t>(fraction * (values.size() - 1));
    std::nth_element(values.begin(), values.begin() + k, values.end());
    return values[k];
}

TEST(Tunes, DecodeAsStereoLoopsOfOneToTwoMinutes) {
    for (const char* name : TUNE_NAMES) {
        SCOPED_TRACE(name);
        const Tune t = DecodeTune(name);
        ASSERT_EQ(t.channels, TUNE_CHANNELS);
        EXPECT_EQ(t.rate, TUNE_RATE);
        const size_t frames = t.channel[0].size();
        EXPECT_EQ(frames, t.declaredFrames) << "decoded length differs from the stream's own";
        // At 44100 Hz the limits are 2,646,000 and 5,292,000 frames.
        EXPECT_GE(frames, 60u * TUNE_RATE);
        EXPECT_LE(frames, 120u * TUNE_RATE);
        EXPECT_GT(Db(Rms(t.channel[0], 0, frames)), -24.0) << "too quiet";
        EXPECT_LT(Peak(t.channel[0]), 1.0) << "clips";
    }
}

TEST(Tunes, EndJoinsStartWithoutAJumpOrAGap) {
    // The step (and change of slope) from the last sample to the first must
    // be no bigger than 95% of the steps nearby, and neither side may fall
    // silent or much quieter than the other.
    constexpr double NEIGHBOURHOOD_SECONDS = 0.25;
    constexpr double JUMP_PERCENTILE = 0.95;
    constexpr double EDGE_SECONDS = 0.01;
    constexpr double AUDIBLE_DB = -45.0;
    constexpr double EDGE_STEP_DB = 15.0;
    for (const char* name : TUNE_NAMES) {
        SCOPED_TRACE(name);
        const Tune t = DecodeTune(name);
        ASSERT_EQ(t.channels, TUNE_CHANNELS);
        // Each channel is checked by itself, as a jump on one side alone would be audible too.
        for (const std::vector<double>& x : t.channel) {
            const size_t n = x.size(), near = static_cast<size_t>(NEIGHBOURHOOD_SECONDS * t.rate);
            // Ensures that the tail and the head taken below do not overlap and that the iterators
            // stay inside x.
            ASSERT_GT(n, 2 * near);
            // The loop as played: the end of the tune, then its start again.
            std::vector<double> joined(x.end() - near, x.end());
            // The seam now lies between joined[near - 1], the last sample, and joined[near], the
            // first.
            joined.insert(joined.end(), x.begin(), x.begin() + near);
            std::vector<double> steps, bends;
            // Starts at 2 because a bend needs the two samples before it.
            for (size_t i = 2; i < joined.size(); ++i) {
                // The bends at these two positions use samples from both sides of the seam.
                // Leaving them out keeps a bad join from raising the limit it is measured against.
                if (i == near || i == near + 1) continue;
                steps.push_back(std::fabs(joined[i] - joined[i - 1]));
                // The second difference, which is 0 on a straight line: 0.1, 0.2, 0.3 gives 0,
                // while 0.1, 0.2, 0.1 gives 0.2.
                bends.push_back(std::fabs(joined[i] - 2 * joined[i - 1] + joined[i - 2]));
            }
            EXPECT_LE(std::fabs(x[0] - x[n - 1]), Percentile(steps, JUMP_PERCENTILE));
            // Two bends span the seam, one centred on the last sample and one on the first, so
            // both are tested.
            EXPECT_LE(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]), Percentile(bends, JUMP_PERCENTILE));
            EXPECT_LE(std::fabs(x[1] - 2 * x[0] + x[n - 1]), Percentile(bends, JUMP_PERCENTILE));
            const size_t edge = static_cast<size_t>(EDGE_SECONDS * t.rate);
            const double headDb = Db(Rms(x, 0, edge)), tailDb = Db(Rms(x, n - edge, n));
            EXPECT_GT(headDb, AUDIBLE_DB) << "silence at the start";
            EXPECT_GT(tailDb, AUDIBLE_DB) << "silence at the end";
            // 15 dB is a ratio of about 5.6 between the two levels.
            EXPECT_NEAR(headDb, tailDb, EDGE_STEP_DB);
        }
    }
}

TEST(Tunes, AreThreeDifferentPieces) {
    std::vector<Bytes> files;
    for (const char* name : TUNE_NAMES) files.push_back(ReadFile(DataDir() / FUZEBRIX_SFX_DIR / (std::string(name) + ".ogg")));
    for (size_t a = 0; a < files.size(); ++a) {
        // Without this, two missing files would merely look like two equal tunes.
        ASSERT_FALSE(files[a].empty()) << TUNE_NAMES[a];
        for (size_t b = a + 1; b < files.size(); ++b) EXPECT_NE(files[a], files[b]);
    }
}

// Runs the generator into a fresh directory; returns it (empty on failure).
fs::path RunGenerator(const fs::path& root, const char* name) {
    const fs::path out = root / name;
    fs::create_directories(out / "data");
    fs::create_directories(out / "sheets");
    // The paths are quoted so that spaces in them survive the shell; the generator's own output is
    // discarded.
    const std::string command = std::string("\"") + FUZEBRIX_DATAGEN + "\" \"" + (out / "data").string() + "\" \"" +
                                (out / "sheets").string() + "\" > /dev/null 2>&1";
    // Only the data directory is handed back, so the sheets are generated but not compared.
    return std::system(command.c_str()) == 0 ? out / "data" : fs::path();
}

TEST(SoundGenerator, TwoRunsWriteIdenticalBytes) {
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("fuzebrix_sounds_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, for instance after a failed
    // assertion skipped the removal at the end.
    fs::remove_all(root);
    const fs::path first = RunGenerator(root, "first"), second = RunGenerator(root, "second");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    size_t compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), first);
        // A file absent from the second run reads as empty, so it differs from any first copy that
        // has content.
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(second / relative)) << relative;
        ++compared;
    }
    // The loop above would also pass on an empty directory; these checks and the minimum count
    // make sure that the sounds were really among the files compared.
    for (int slot : EFFECT_SLOT_LIST) EXPECT_TRUE(fs::exists(first / FUZEBRIX_SFX_DIR / EffectName(slot))) << EffectName(slot);
    for (const char* name : TUNE_NAMES) EXPECT_TRUE(fs::exists(first / FUZEBRIX_SFX_DIR / (std::string(name) + ".ogg"))) << name;
    EXPECT_GE(compared, std::size(EFFECT_SLOT_LIST) + std::size(TUNE_NAMES));
    fs::remove_all(root);
}

}  // namespace
