// The audio device on an OpenAL Soft loopback device: it renders into memory
// on demand, faster than real time and deterministically, so the tests can
// see what was played and time the end of a sound exactly.
#include <gtest/gtest.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "audio/audio_device.h"
#include "support/process.h"
#include "tests/audio/sound_files.h"
#include "tests/support/test_host.h"

using namespace sound_files;

namespace {

constexpr int RATE = 22050;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int16_t TONE_AMPLITUDE = 16000;
constexpr int TONE_PERIOD = 50;
constexpr int SHORT_FRAMES = RATE / 10;  // the one-shot tone lasts 0.1 s
constexpr int LONG_FRAMES = RATE;        // the long tone lasts 1 s
constexpr int AUDIBLE = 3000;            // a peak above this is the tone, not noise
constexpr int QUIET = 4;                 // silence: OpenAL dithers its 16-bit output
// OpenAL applies a stop, a pause or a new gain with a fade over one mixing
// step; settled output is measured after this many frames.
constexpr int SETTLE = 2048;

// Rendered output: interleaved stereo 16-bit frames.
struct Output {
    std::vector<int16_t> samples;

    int Peak(int channel, int from, int to) const {
        int peak = 0;
        for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(int(samples[size_t(i * OUTPUT_CHANNELS + channel)])));
        return peak;
    }
    int Peak(int from, int to) const { return std::max(Peak(0, from, to), Peak(1, from, to)); }
    int Peak() const { return Peak(0, Frames()); }
    int Frames() const { return int(samples.size() / OUTPUT_CHANNELS); }
};

class LoopbackAudio : public ::testing::Test {
protected:
    TestHost host;  // the host decodes the files for LoadSample
    std::string dir = MakeTempDir();
    ALCdevice* device = nullptr;
    gxtkAudio* audio = nullptr;

    LoopbackAudio() {
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,           ALC_FREQUENCY,   RATE,
                                     0};
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        audio = new gxtkAudio(device, attributes);
        Write("tone.wav", Mono16Wav(RATE, SquareWave(SHORT_FRAMES, TONE_AMPLITUDE, TONE_PERIOD)));
        Write("long.wav", Mono16Wav(RATE, SquareWave(LONG_FRAMES, TONE_AMPLITUDE, TONE_PERIOD)));
        Write("silence.wav", Mono16Wav(RATE, std::vector<int16_t>(LONG_FRAMES, 0)));
    }
    ~LoopbackAudio() override { delete audio; }

    void Write(const std::string& name, const std::string& bytes) { WriteFile(dir + "/" + name, bytes); }
    String Path(const std::string& name) const { return bbFromUtf8(dir + "/" + name); }

    gxtkSample* Load(const std::string& name) {
        gxtkSample* sample = audio->LoadSample(Path(name));
        EXPECT_NE(sample, nullptr) << name;
        return sample;
    }

    // The peak of `frames` frames rendered once earlier changes have settled.
    int SettledPeak(int frames) {
        Render(SETTLE);
        return Render(frames).Peak();
    }

    Output Render(int frames) {
        Output out;
        out.samples.resize(size_t(frames * OUTPUT_CHANNELS));
        alcRenderSamplesSOFT(device, out.samples.data(), frames);
        return out;
    }

    ALuint Source(int channel) const { return audio->m_Channels[channel].m_Source; }
    ALint SourceState(int channel) const {
        ALint state = 0;
        alGetSourcei(Source(channel), AL_SOURCE_STATE, &state);
        return state;
    }
};

TEST_F(LoopbackAudio, PlayedSampleReachesTheOutputUntilItEnds) {
    gxtkSample* tone = Load("tone.wav");
    EXPECT_LE(Render(RATE / 20).Peak(), QUIET);
    audio->PlaySample(tone, 0, 0);
    Output out = Render(SHORT_FRAMES * 2);
    EXPECT_GT(out.Peak(0, SHORT_FRAMES / 2), AUDIBLE);
    EXPECT_GT(out.Peak(SHORT_FRAMES / 2, SHORT_FRAMES - TONE_PERIOD), AUDIBLE);
    EXPECT_LE(out.Peak(SHORT_FRAMES + TONE_PERIOD, SHORT_FRAMES * 2), QUIET);
    delete tone;
}

TEST_F(LoopbackAudio, FinishedOneShotReadsZeroLoopingNeverEnds) {
    gxtkSample* tone = Load("tone.wav");
    audio->PlaySample(tone, 3, 0);
    audio->PlaySample(tone, 4, 7);  // any non-zero flags loop
    EXPECT_EQ(audio->ChannelState(3), CHANNEL_PLAYING);
    Render(SHORT_FRAMES / 2);
    EXPECT_EQ(audio->ChannelState(3), CHANNEL_PLAYING);
    Render(SHORT_FRAMES);
    EXPECT_EQ(audio->m_Channels[3].m_State, CHANNEL_PLAYING) << "the end is noticed only when asked";
    EXPECT_EQ(audio->ChannelState(3), CHANNEL_STOPPED);
    Output later = Render(SHORT_FRAMES * 5);
    EXPECT_EQ(audio->ChannelState(4), CHANNEL_PLAYING);
    EXPECT_GT(later.Peak(SHORT_FRAMES * 4, SHORT_FRAMES * 5), AUDIBLE);
    EXPECT_EQ(audio->m_Channels[4].m_Flags, 7);
    delete tone;
}

// Every channel gets a source of its own and all of them sound together.
TEST_F(LoopbackAudio, EveryChannelPlaysAtOnce) {
    gxtkSample* tone = Load("long.wav");
    for (int c = 0; c < AUDIO_CHANNEL_COUNT; ++c) audio->PlaySample(tone, c, 1);
    std::set<ALuint> sources;
    for (int c = 0; c < AUDIO_CHANNEL_COUNT; ++c) {
        EXPECT_NE(audio->m_Channels[c].m_Source, 0u) << c;
        sources.insert(audio->m_Channels[c].m_Source);
        EXPECT_EQ(audio->ChannelState(c), CHANNEL_PLAYING) << c;
    }
    EXPECT_EQ(sources.size(), size_t(AUDIO_CHANNEL_COUNT));
    EXPECT_GT(Render(RATE / 10).Peak(), AUDIBLE);
    for (int c = 0; c < AUDIO_CHANNEL_COUNT; ++c) audio->StopChannel(c);
    delete tone;
}

TEST_F(LoopbackAudio, SecondSoundOnABusyChannelCutsTheFirstOff) {
    gxtkSample* tone = Load("long.wav");
    gxtkSample* silence = Load("silence.wav");
    audio->PlaySample(tone, 2, 0);
    EXPECT_GT(Render(RATE / 10).Peak(), AUDIBLE);
    audio->PlaySample(silence, 2, 0);
    EXPECT_LE(SettledPeak(RATE / 10), QUIET);
    EXPECT_EQ(audio->ChannelState(2), CHANNEL_PLAYING);
    delete tone;
    delete silence;
}

TEST_F(LoopbackAudio, PauseResumeAndStopChannel) {
    gxtkSample* tone = Load("long.wav");
    audio->PlaySample(tone, 6, 0);
    Render(RATE / 10);
    audio->PauseChannel(6);
    EXPECT_EQ(audio->ChannelState(6), CHANNEL_PAUSED);
    EXPECT_EQ(SourceState(6), AL_PAUSED);
    EXPECT_LE(SettledPeak(RATE / 10), QUIET);
    audio->PauseChannel(6);  // already paused: nothing
    EXPECT_EQ(audio->ChannelState(6), CHANNEL_PAUSED);
    audio->ResumeChannel(6);
    EXPECT_EQ(audio->ChannelState(6), CHANNEL_PLAYING);
    EXPECT_GT(Render(RATE / 10).Peak(), AUDIBLE);
    audio->StopChannel(6);
    EXPECT_EQ(audio->ChannelState(6), CHANNEL_STOPPED);
    EXPECT_EQ(SourceState(6), AL_STOPPED);
    audio->ResumeChannel(6);  // only a paused channel resumes
    EXPECT_EQ(audio->ChannelState(6), CHANNEL_STOPPED);
    EXPECT_LE(SettledPeak(RATE / 10), QUIET);
    delete tone;
}

TEST_F(LoopbackAudio, PausingAFinishedSoundStopsTheChannel) {
    gxtkSample* tone = Load("tone.wav");
    audio->PlaySample(tone, 1, 0);
    Render(SHORT_FRAMES * 2);
    audio->PauseChannel(1);
    EXPECT_EQ(audio->m_Channels[1].m_State, CHANNEL_STOPPED);
    delete tone;
}

TEST_F(LoopbackAudio, VolumePanAndRateStayWithTheChannel) {
    gxtkSample* tone = Load("long.wav");
    gxtkSample* other = Load("tone.wav");
    audio->SetVolume(5, 0.25f);
    audio->SetRate(5, 2.0f);
    audio->SetPan(5, 1.0f);
    audio->PlaySample(tone, 5, 0);
    audio->PlaySample(other, 5, 0);
    ALfloat gain = 0, pitch = 0, x = 0, y = 0, z = 0;
    alGetSourcef(Source(5), AL_GAIN, &gain);
    alGetSourcef(Source(5), AL_PITCH, &pitch);
    alGetSource3f(Source(5), AL_POSITION, &x, &y, &z);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    EXPECT_NEAR(x, std::sin(1.0f), 1e-6);
    EXPECT_EQ(y, 0.0f);
    EXPECT_NEAR(z, -std::cos(1.0f), 1e-6);
    // At double rate the 0.1 s tone is over after 0.05 s.
    Render(SHORT_FRAMES / 2 + TONE_PERIOD);
    EXPECT_EQ(audio->ChannelState(5), CHANNEL_STOPPED);
    // Another channel keeps OpenAL's defaults.
    audio->PlaySample(other, 8, 0);
    alGetSourcef(Source(8), AL_GAIN, &gain);
    alGetSourcef(Source(8), AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    delete tone;
    delete other;
}

TEST_F(LoopbackAudio, VolumeScalesTheOutput) {
    gxtkSample* tone = Load("long.wav");
    audio->PlaySample(tone, 0, 1);
    const int full = SettledPeak(RATE / 10);
    audio->SetVolume(0, 0.25f);
    const int quarter = SettledPeak(RATE / 10);
    EXPECT_GT(full, AUDIBLE);
    EXPECT_NEAR(double(quarter) / full, 0.25, 0.02);
    delete tone;
}

TEST_F(LoopbackAudio, PanMovesTheSoundSideways) {
    gxtkSample* tone = Load("long.wav");
    struct Case {
        float pan;
        int louder;  // -1 left, 0 centred, 1 right
    } cases[] = {{0.0f, 0}, {1.5707964f, 1}, {-1.5707964f, -1}, {1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        audio->SetPan(0, c.pan);
        audio->PlaySample(tone, 0, 1);
        Render(SETTLE);
        Output out = Render(RATE / 10);
        const int left = out.Peak(0, 0, RATE / 10), right = out.Peak(1, 0, RATE / 10);
        EXPECT_GT(std::max(left, right), AUDIBLE);
        const int sign = right > left + AUDIBLE ? 1 : left > right + AUDIBLE ? -1 : 0;
        EXPECT_EQ(sign, c.louder) << "left " << left << ", right " << right;
    }
    delete tone;
}

TEST_F(LoopbackAudio, SuspendAndResumeKeepAChannelTheGamePausedPaused) {
    gxtkSample* tone = Load("long.wav");
    gxtkSample* shortTone = Load("tone.wav");
    audio->PlaySample(tone, 1, 1);
    audio->PlaySample(tone, 2, 1);
    audio->PauseChannel(2);
    audio->PlaySample(shortTone, 3, 0);
    Render(SHORT_FRAMES * 2);  // channel 3 has ended but nobody asked yet

    audio->Suspend();
    EXPECT_EQ(SourceState(1), AL_PAUSED);
    EXPECT_EQ(audio->ChannelState(1), CHANNEL_PLAYING) << "suspending acts below the channel states";
    EXPECT_LE(SettledPeak(RATE / 10), QUIET);

    audio->Resume();
    EXPECT_EQ(SourceState(1), AL_PLAYING);
    EXPECT_EQ(SourceState(2), AL_PAUSED);
    EXPECT_EQ(audio->ChannelState(2), CHANNEL_PAUSED);
    EXPECT_EQ(SourceState(3), AL_STOPPED) << "a finished sound is not started again";
    EXPECT_GT(Render(RATE / 10).Peak(), AUDIBLE);
    delete tone;
    delete shortTone;
}

TEST_F(LoopbackAudio, MusicPlaysOnChannel32) {
    Write("tune.ogg", EncodeOgg(2, RATE, RATE));
    EXPECT_EQ(audio->PlayMusic(Path("tune.ogg"), 1), 0);
    EXPECT_EQ(audio->MusicState(), CHANNEL_PLAYING);
    EXPECT_EQ(audio->ChannelState(MUSIC_CHANNEL), CHANNEL_PLAYING);
    audio->SetMusicVolume(0.9f);
    ALfloat gain = 0;
    alGetSourcef(Source(MUSIC_CHANNEL), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.9f);
    EXPECT_GT(Render(RATE / 5).Peak(), AUDIBLE);
    audio->PauseMusic();
    EXPECT_EQ(audio->MusicState(), CHANNEL_PAUSED);
    audio->ResumeMusic();
    EXPECT_EQ(audio->MusicState(), CHANNEL_PLAYING);
    Render(RATE * 2);
    EXPECT_EQ(audio->MusicState(), CHANNEL_PLAYING) << "the tune loops";
    audio->StopMusic();
    EXPECT_EQ(audio->MusicState(), CHANNEL_STOPPED);
}

TEST_F(LoopbackAudio, PlayMusicWithAMissingFileStopsTheOldMusic) {
    EXPECT_EQ(audio->PlayMusic(Path("long.wav"), 1), 0);
    EXPECT_GT(Render(RATE / 10).Peak(), AUDIBLE);
    EXPECT_EQ(audio->PlayMusic(Path("missing.ogg"), 1), MUSIC_LOAD_FAILED);
    EXPECT_EQ(audio->MusicState(), CHANNEL_STOPPED);
    EXPECT_LE(SettledPeak(RATE / 10), QUIET);
}

// OpenAL hands out the lowest free buffer name, so a flush is triggered by
// playing (which makes no buffer) before a deleted name is looked up.
TEST_F(LoopbackAudio, ReplacedTuneIsFreedOnceItsSourceLetsGo) {
    gxtkSample* tone = Load("tone.wav");
    audio->PlayMusic(Path("long.wav"), 1);
    const ALuint first = audio->m_Channels[MUSIC_CHANNEL].m_Sample->m_Buffer;
    audio->PlayMusic(Path("tone.wav"), 1);
    EXPECT_TRUE(alIsBuffer(first)) << "still attached while the new tune was started";
    audio->PlaySample(tone, 0, 0);  // the next flush
    EXPECT_FALSE(alIsBuffer(first));
    delete tone;
}

TEST_F(LoopbackAudio, DiscardingAPlayingSampleLetsItPlayToItsEnd) {
    gxtkSample* tone = Load("tone.wav");
    const ALuint buffer = tone->m_Buffer;
    ASSERT_NE(buffer, 0u);
    audio->PlaySample(tone, 4, 0);
    tone->Discard();
    EXPECT_EQ(tone->m_Buffer, 0u);
    gxtkSample* other = Load("silence.wav");  // flushes while the tone plays
    EXPECT_TRUE(alIsBuffer(buffer));
    EXPECT_NE(other->m_Buffer, buffer);
    Output out = Render(SHORT_FRAMES * 2);
    EXPECT_GT(out.Peak(SHORT_FRAMES - 2 * TONE_PERIOD, SHORT_FRAMES - TONE_PERIOD), AUDIBLE);
    EXPECT_TRUE(alIsBuffer(buffer)) << "deleted only at a flush";
    audio->PlaySample(other, 9, 0);  // the next flush: the tone has ended
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_EQ(audio->ChannelState(4), CHANNEL_STOPPED);
    delete tone;
    delete other;
}

TEST_F(LoopbackAudio, DestroyingASampleDiscardsIt) {
    gxtkSample* tone = Load("long.wav");
    gxtkSample* other = Load("tone.wav");
    const ALuint buffer = tone->m_Buffer;
    audio->PlaySample(tone, 0, 1);
    delete tone;
    audio->PlaySample(other, 1, 0);  // a flush while the looping tone plays
    EXPECT_TRUE(alIsBuffer(buffer));
    EXPECT_GT(Render(RATE / 10).Peak(), AUDIBLE);
    // A stopped channel keeps its buffer attached until it plays something else.
    audio->StopChannel(0);
    audio->PlaySample(other, 1, 0);
    EXPECT_TRUE(alIsBuffer(buffer));
    audio->PlaySample(other, 0, 0);  // detaches, but the flush ran before
    audio->PlaySample(other, 1, 0);
    EXPECT_FALSE(alIsBuffer(buffer));
    delete other;
}

TEST_F(LoopbackAudio, UnusableFilesGiveNoSampleOrASilentOne) {
    EXPECT_EQ(audio->LoadSample(Path("missing.wav")), nullptr);
    Write("tone.mp3", Mono16Wav(RATE, SquareWave(SHORT_FRAMES, TONE_AMPLITUDE, TONE_PERIOD)));
    EXPECT_EQ(audio->LoadSample(Path("tone.mp3")), nullptr);
    // 24-bit data decodes, but OpenAL takes only 8 and 16 bits: silence.
    Write("wide.wav", PcmWav(1, 24, RATE, 3 * SHORT_FRAMES));
    gxtkSample* wide = Load("wide.wav");
    ASSERT_NE(wide, nullptr);
    audio->PlaySample(wide, 0, 0);
    EXPECT_LE(Render(SHORT_FRAMES).Peak(), QUIET);
    delete wide;
}

TEST_F(LoopbackAudio, EightBitAndStereoFilesPlay) {
    std::string unsigned8(SHORT_FRAMES, '\0');
    for (int i = 0; i < SHORT_FRAMES; ++i) unsigned8[size_t(i)] = char((i % TONE_PERIOD) < TONE_PERIOD / 2 ? 224 : 32);
    Write("eight.wav", Riff({FormatChunk(WAVE_PCM, 1, RATE, 8), Chunk("data", unsigned8)}));
    Write("stereo.wav", PcmWav(2, 16, RATE, 4 * SHORT_FRAMES));
    for (const char* name : {"eight.wav", "stereo.wav"}) {
        SCOPED_TRACE(name);
        gxtkSample* sample = Load(name);
        audio->PlaySample(sample, 0, 0);
        EXPECT_GT(Render(SHORT_FRAMES / 2).Peak(), AUDIBLE);
        delete sample;
    }
}

TEST_F(LoopbackAudio, ChannelsOutsideTheTableAreIgnored) {
    gxtkSample* tone = Load("long.wav");
    audio->PlaySample(tone, MUSIC_CHANNEL, 1);
    const int outside[] = {-1, AUDIO_CHANNEL_COUNT, AUDIO_CHANNEL_COUNT + 1, -1000, INT_MIN, INT_MAX};
    for (int channel : outside) {
        SCOPED_TRACE(channel);
        audio->PlaySample(tone, channel, 1);
        audio->SetVolume(channel, 0.0f);
        audio->SetPan(channel, 1.0f);
        audio->SetRate(channel, 2.0f);
        audio->PauseChannel(channel);
        audio->ResumeChannel(channel);
        audio->StopChannel(channel);
        EXPECT_EQ(audio->ChannelState(channel), CHANNEL_STOPPED);
    }
    // Nothing reached a channel in the table: only the music plays, at full volume.
    for (int channel = 0; channel < MUSIC_CHANNEL; ++channel) {
        EXPECT_EQ(Source(channel), 0u) << channel;
        EXPECT_EQ(audio->m_Channels[channel].m_State, CHANNEL_STOPPED) << channel;
    }
    EXPECT_EQ(audio->ChannelState(MUSIC_CHANNEL), CHANNEL_PLAYING);
    EXPECT_GT(SettledPeak(RATE / 10), AUDIBLE);
    audio->StopChannel(MUSIC_CHANNEL);
    delete tone;
}

// Set-up failures are reported once and leave a device that does nothing.
TEST(AudioSetup, FailuresAreReportedAndTheDeviceStaysSilent) {
    TestHost host;
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/tone.wav", Mono16Wav(RATE, SquareWave(SHORT_FRAMES, TONE_AMPLITUDE, TONE_PERIOD)));
    const String tone = bbFromUtf8(dir + "/tone.wav");

    testing::internal::CaptureStdout();
    gxtkAudio* noDevice = new gxtkAudio(nullptr, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenAl error: alcOpenDevice failed\n");

    gxtkSample* sample = noDevice->LoadSample(tone);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->m_Buffer, 0u);
    noDevice->SetVolume(0, 0.5f);
    noDevice->SetPan(0, 1.0f);
    noDevice->SetRate(0, 2.0f);
    noDevice->PlaySample(sample, 0, 1);
    EXPECT_EQ(noDevice->ChannelState(0), CHANNEL_STOPPED);
    noDevice->PauseChannel(0);
    noDevice->Suspend();
    noDevice->Resume();
    EXPECT_EQ(noDevice->PlayMusic(tone, 1), 0);
    EXPECT_EQ(noDevice->PlayMusic(bbFromUtf8(dir + "/missing.ogg"), 1), MUSIC_LOAD_FAILED);
    delete sample;
    delete noDevice;

    // A loopback device needs its render format: no attributes, no context.
    testing::internal::CaptureStdout();
    gxtkAudio* noContext = new gxtkAudio(alcLoopbackOpenDeviceSOFT(nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenAl error: alcCreateContext failed\n");
    EXPECT_EQ(noContext->m_Context, nullptr);
    noContext->StopMusic();
    delete noContext;
}

}  // namespace

// Music decoded ahead is decoded once, on a thread of its own, and playing
// it then only starts it; music that was not prepared (or another file than
// the prepared one) is decoded by the caller.
TEST_F(LoopbackAudio, PreparedMusicIsDecodedAheadOffTheCallersThread) {
    const std::thread::id caller = std::this_thread::get_id();
    EXPECT_EQ(audio->PrepareMusic(Path("long.wav")), 0);
    EXPECT_EQ(audio->PrepareMusic(Path("long.wav")), 0);  // already under way
    EXPECT_EQ(audio->PlayMusic(Path("tone.wav"), 0), 0);  // another file: decoded here
    EXPECT_EQ(host.OpenersOf("/tone.wav"), std::vector<std::thread::id>{caller});
    EXPECT_EQ(audio->PlayMusic(Path("long.wav"), 1), 0);
    const std::vector<std::thread::id> openers = host.OpenersOf("/long.wav");
    ASSERT_EQ(openers.size(), 1u);
    EXPECT_NE(openers[0], caller);
    EXPECT_EQ(audio->MusicState(), CHANNEL_PLAYING);
    EXPECT_GT(Render(RATE / 10).Peak(), AUDIBLE);
    // Taken once: playing it again decodes it again, here.
    EXPECT_EQ(audio->PlayMusic(Path("long.wav"), 1), 0);
    EXPECT_EQ(host.OpenersOf("/long.wav").size(), 2u);
    EXPECT_EQ(host.OpenersOf("/long.wav").back(), caller);
}

TEST_F(LoopbackAudio, PreparedMusicThatCannotLoadFailsWhenPlayed) {
    EXPECT_EQ(audio->PlayMusic(Path("long.wav"), 1), 0);
    audio->PrepareMusic(Path("missing.ogg"));
    EXPECT_EQ(audio->PlayMusic(Path("missing.ogg"), 1), MUSIC_LOAD_FAILED);
    EXPECT_EQ(audio->MusicState(), CHANNEL_STOPPED);
    EXPECT_LE(SettledPeak(RATE / 10), QUIET);
}

// Preparing another file drops the first; closing the device with music
// still being prepared waits for it and frees it.
TEST_F(LoopbackAudio, PreparingAnotherFileDropsTheFirst) {
    audio->PrepareMusic(Path("long.wav"));
    audio->PrepareMusic(Path("tone.wav"));
    EXPECT_EQ(audio->PlayMusic(Path("long.wav"), 1), 0);
    EXPECT_EQ(host.OpenersOf("/long.wav").size(), 2u) << "decoded again: the prepared one was dropped";
    audio->PrepareMusic(Path("silence.wav"));
    delete audio;
    audio = nullptr;
    EXPECT_EQ(host.OpenersOf("/silence.wav").size(), 1u);
}
