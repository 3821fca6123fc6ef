// The sound API and the delegate's audio device, through a started host on
// OpenAL Soft's null output (it plays in real time into nothing).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "audio/sound_api.h"
#include "support/process.h"
#include "tests/audio/sound_app.h"
#include "tests/audio/sound_files.h"
#include "tests/support/test_host.h"

using namespace sound_files;

namespace {

// Runs the audio functions through a started host and checks the result twice: in the device's own
// channel records and in what OpenAL reports for the channel's source. The fixture builds a
// temporary data directory, makes it the working directory and sets up the app, but leaves
// host.Start() to the test, because the creation callback runs inside that call and has to be set
// first. The tests reach the device through the global bb_audio_device, which is null before a
// host starts and null again once host and app are gone.
constexpr int RATE = 22050;

// Asks OpenAL and not the device, because the two can disagree: during a suspend the source is
// paused while ChannelState still says playing. The device must exist. The initial 0 is none of
// OpenAL's source states, so a failed query cannot pass for one.
ALint SourceState(int channel) {
    ALint state = 0;
    alGetSourcei(bb_audio_device->m_Channels[channel].m_Source, AL_SOURCE_STATE, &state);
    return state;
}

// A data directory with one effect and one tune, as the game keeps them.
class AudioHost : public ::testing::Test {
protected:
    std::string oldDir, dir = MakeTempDir();
    TestHost host;
    SoundApp app;

    // The current directory is noted before chdir so the destructor can return to it. The paths
    // after that are relative and land in the temporary directory.
    AudioHost() {
        char buf[4096];
        oldDir = getcwd(buf, sizeof buf);
        EXPECT_EQ(chdir(dir.c_str()), 0);
        mkdir("data", 0755);
        mkdir("data/sfx", 0755);
        WriteFile("data/sfx/001.wav", Mono16Wav(RATE, SquareWave(RATE, 8000, 50)));
        WriteFile("data/sfx/TuneA.ogg", EncodeOgg(2, RATE, RATE));
        app.m_new();
    }
    ~AudioHost() override { EXPECT_EQ(chdir(oldDir.c_str()), 0); }

    // Gain and pitch cannot be negative, so a query that fails leaves -1 and the comparison fails
    // too.
    float SourceFloat(int channel, ALenum property) {
        ALfloat value = -1;
        alGetSourcef(bb_audio_device->m_Channels[channel].m_Source, property, &value);
        return value;
    }
};

TEST_F(AudioHost, StartGameMakesTheDeviceBeforeTheGameIsCreated) {
    gxtkAudio* seenByCreate = nullptr;
    app.onCreate = [&] { seenByCreate = bb_audio_device; };
    testing::internal::CaptureStdout();
    host.Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the null output opens without complaint";
    ASSERT_NE(bb_audio_device, nullptr);
    EXPECT_EQ(seenByCreate, bb_audio_device);
    EXPECT_EQ(bb_app__delegate->m_Audio, bb_audio_device);
    EXPECT_NE(bb_audio_device->m_Device, nullptr);
    EXPECT_NE(bb_audio_device->m_Context, nullptr);
}

TEST_F(AudioHost, SuspendPausesAfterTheGameAndResumeContinuesBeforeIt) {
    c_Sound* sound = nullptr;
    ALint stateSeenBySuspend = 0, stateSeenByResume = 0;
    app.onCreate = [&] {
        sound = bb_audio_LoadSound(u"sfx/001.wav");
        bb_audio_PlaySound(sound, 1, 1);
        bb_audio_PlaySound(sound, 2, 1);
        // Channel 2 is paused by the game itself. Resuming the host must leave it paused and wake
        // channel 1, which was paused by the suspend alone.
        bb_audio_device->PauseChannel(2);
    };
    app.onSuspend = [&] { stateSeenBySuspend = SourceState(1); };
    app.onResume = [&] { stateSeenByResume = SourceState(1); };
    host.Start();
    ASSERT_NE(sound, nullptr);

    host.SuspendGame();
    EXPECT_EQ(stateSeenBySuspend, AL_PLAYING);
    EXPECT_EQ(SourceState(1), AL_PAUSED);
    EXPECT_EQ(bb_audio_device->ChannelState(1), CHANNEL_PLAYING);

    host.ResumeGame();
    EXPECT_EQ(stateSeenByResume, AL_PLAYING);
    EXPECT_EQ(SourceState(2), AL_PAUSED);
    EXPECT_EQ(bb_audio_device->ChannelState(2), CHANNEL_PAUSED);
    bb_audio_StopChannel(1);
    bb_audio_StopChannel(2);
    delete sound;
}

TEST_F(AudioHost, SoundsLoadFromTheDataDirectoryAndPlayOnChannels) {
    host.Start();
    c_Sound* sound = bb_audio_LoadSound(u"sfx/001.wav");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->m_Sample, nullptr);
    EXPECT_NE(sound->m_Sample->m_Buffer, 0u);
    // Neither file exists in the data directory, where the tune is an .ogg, and both loads give
    // null.
    EXPECT_EQ(bb_audio_LoadSound(u"sfx/002.wav"), nullptr);
    EXPECT_EQ(bb_audio_LoadSound(u"sfx/TuneA.mp3"), nullptr);

    // Nothing, or a sound without a sample, plays nothing (no source is even made).
    c_Sound* empty = (new c_Sound())->m_new2();
    bb_audio_PlaySound(nullptr, 0, 0);
    bb_audio_PlaySound(empty, 0, 0);
    EXPECT_EQ(bb_audio_device->m_Channels[0].m_Source, 0u);
    EXPECT_EQ(bb_audio_device->ChannelState(0), CHANNEL_STOPPED);

    // Set before anything has played on channel 3: reading volume and rate back from its source
    // after PlaySound shows that early settings are kept and applied.
    bb_audio_SetChannelVolume(3, 0.5f);
    bb_audio_SetChannelPan(3, 0.25f);
    bb_audio_SetChannelRate(3, 1.5f);
    bb_audio_PlaySound(sound, 3, 1);
    EXPECT_EQ(bb_audio_device->ChannelState(3), CHANNEL_PLAYING);
    EXPECT_EQ(bb_audio_device->m_Channels[3].m_Sample, sound->m_Sample);
    EXPECT_FLOAT_EQ(SourceFloat(3, AL_GAIN), 0.5f);
    EXPECT_FLOAT_EQ(SourceFloat(3, AL_PITCH), 1.5f);
    bb_audio_StopChannel(3);
    EXPECT_EQ(bb_audio_device->ChannelState(3), CHANNEL_STOPPED);
    delete empty;
    delete sound;
}

TEST_F(AudioHost, MusicFunctionsWorkOnTheMusicChannel) {
    host.Start();
    EXPECT_EQ(bb_audio_PlayMusic(u"sfx/TuneA.ogg", 1), 0);
    bb_audio_SetMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(SourceFloat(MUSIC_CHANNEL, AL_GAIN), 0.9f);
    EXPECT_EQ(bb_audio_device->MusicState(), CHANNEL_PLAYING);
    bb_audio_PauseMusic();
    EXPECT_EQ(bb_audio_device->MusicState(), CHANNEL_PAUSED);
    bb_audio_ResumeMusic();
    EXPECT_EQ(bb_audio_device->MusicState(), CHANNEL_PLAYING);
    bb_audio_StopMusic();
    EXPECT_EQ(bb_audio_device->MusicState(), CHANNEL_STOPPED);
    EXPECT_EQ(bb_audio_PlayMusic(u"sfx/TuneA.ogg", 1), 0);
    // The failed load comes while the first tune plays, and the old tune must stop as well.
    EXPECT_EQ(bb_audio_PlayMusic(u"sfx/TuneZ.ogg", 1), MUSIC_LOAD_FAILED);
    EXPECT_EQ(bb_audio_device->MusicState(), CHANNEL_STOPPED);
}

TEST(AudioDelegate, HostsOneAfterAnotherEachGetAWorkingDevice) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            TestHost host;
            // Checked in the second round too, where a pointer left over from the first host would
            // show.
            EXPECT_EQ(bb_audio_device, nullptr);
            SoundApp app;
            app.m_new();
            host.Start();
            ASSERT_NE(bb_audio_device, nullptr);
            EXPECT_NE(bb_audio_device->m_Context, nullptr);
        }
        EXPECT_EQ(bb_audio_device, nullptr) << "the delegate clears the device it freed";
    }
}

}  // namespace
