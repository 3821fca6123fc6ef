// A machine where OpenAL finds no output: the game starts with one line on
// standard output and runs silently. Its own program, because OpenAL reads
// its backend list once per process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "audio/sound_api.h"
#include "support/process.h"
#include "tests/audio/sound_app.h"
#include "tests/audio/sound_files.h"
#include "tests/support/test_host.h"

using namespace sound_files;

TEST(NoSoundCard, GameRunsSilently) {
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/001.wav", Mono16Wav(22050, SquareWave(22050, 8000, 50)));
    TestHost host;
    SoundApp app;
    app.m_new();
    testing::internal::CaptureStdout();
    host.Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenAl error: alcOpenDevice failed\n");
    ASSERT_NE(bb_audio_device, nullptr);

    c_Sound* sound = bb_audio_LoadSound(bbFromUtf8(dir + "/001.wav"));
    ASSERT_NE(sound, nullptr);
    bb_audio_SetChannelVolume(1, 0.5f);
    bb_audio_PlaySound(sound, 1, 1);
    EXPECT_EQ(bb_audio_device->ChannelState(1), CHANNEL_STOPPED) << "nothing plays";
    EXPECT_EQ(bb_audio_PlayMusic(bbFromUtf8(dir + "/001.wav"), 1), 0);
    EXPECT_EQ(bb_audio_PlayMusic(bbFromUtf8(dir + "/missing.ogg"), 1), MUSIC_LOAD_FAILED);
    host.SuspendGame();
    host.ResumeGame();
    host.Tick(3);
    delete sound;
}
