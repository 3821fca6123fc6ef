// Effects rotate over 24 channels; tunes obey the sound option.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "audio/audio_device.h"
#include "audio/sound_api.h"
#include "tests/game/game_fixture.h"

namespace {

// Checks how the game's sound calls reach the audio device. The fixture starts the game and
// finishes loading before each test body, so effects and tunes are requested from a loaded game.
// The tests set the sound option or the pause flag directly, make a call or run a step, then
// compare the game's own fields with the device's state. The last test builds its own game
// instead, because it needs its own data folder.
class GameSoundTest : public GameTest {
protected:
    GameSoundTest() {
        Start();
        FinishLoading();
    }
};

TEST_F(GameSoundTest, EffectsCycleThroughTwentyFourChannels) {
    app->m_SfxChannel = 0;
    std::vector<int> channels;
    for (int i = 0; i < 25; ++i) {
        app->p_PlaySFX(SFX_COIN, 1.0f, 1.0f, 0.0f);
        channels.push_back(app->m_ChannelMap[app->m_SfxChannel]);
    }
    // The index moves on before it is read, so from 0 play i lands on (i + 1) % 24: play 22 on 23,
    // play 23 on 0, play 24 on 1 again.
    EXPECT_EQ(channels[0], 1);
    EXPECT_EQ(channels[22], 23);
    EXPECT_EQ(channels[23], 0);
    EXPECT_EQ(channels[24], 1);  // the 25th cuts off the first
    EXPECT_EQ(bb_audio_device->ChannelState(1), 1);
}

TEST_F(GameSoundTest, SoundOptionGatesEffectsAndMusic) {
    struct Case {
        int option;
        bool effects, music;
    } cases[] = {{SOUND_OFF, false, false}, {SOUND_ALL, true, true}, {SOUND_EFFECTS, true, false}, {SOUND_MUSIC, false, true}};
    for (const Case& c : cases) {
        app->m_Opt[OPT_SOUND] = c.option;
        // A played effect moves the channel index, so comparing it before and after shows whether
        // the option let the effect through.
        const int before = app->m_SfxChannel;
        app->p_PlaySFX(SFX_COIN, 1.0f);
        EXPECT_EQ(app->m_SfxChannel != before, c.effects) << c.option;
        app->p_PlayTune(u"TuneA", 1);
        EXPECT_EQ(app->m_MusicOn, c.music ? 1 : 0) << c.option;
        EXPECT_EQ(bb_audio_device->MusicState(), c.music ? 1 : 0) << c.option;
    }
}

TEST_F(GameSoundTest, StartingATuneStopsTheOldOneAndEffectsOnlyStopsIt) {
    app->m_Opt[OPT_SOUND] = SOUND_ALL;
    app->p_PlayTune(u"TuneA", 1);
    ASSERT_EQ(bb_audio_device->MusicState(), 1);
    app->m_Opt[OPT_SOUND] = SOUND_EFFECTS;
    // With effects only, asking for TuneB still ends TuneA but starts nothing in its place.
    app->p_PlayTune(u"TuneB", 1);
    EXPECT_EQ(app->m_MusicOn, 0);
    EXPECT_EQ(bb_audio_device->MusicState(), 0);
    app->m_Opt[OPT_SOUND] = SOUND_ALL;
    app->p_PlayTune(u"NoSuchTune", 1);  // a missing file: the flag is set all the same
    EXPECT_EQ(app->m_MusicOn, 1);
    app->p_StopTune();
    EXPECT_EQ(app->m_MusicOn, 0);
}

TEST_F(GameSoundTest, PausingTheGamePausesTheTune) {
    app->m_Opt[OPT_SOUND] = SOUND_ALL;
    app->p_PlayTune(u"TuneC", 1);
    app->m_Paused = 1;
    // Setting the flag alone does not touch the device; the step carries it over, as state 2 for
    // paused and 1 for playing.
    Step();
    EXPECT_EQ(bb_audio_device->MusicState(), 2);
    app->m_Paused = 0;
    Step();
    EXPECT_EQ(bb_audio_device->MusicState(), 1);
}

// A tune that cannot be loaded plays nothing and is named on standard
// error with its file and the reason, as the picture and sound slots are.
TEST(TuneMessages, ATuneThatCannotLoadIsNamed) {
    GameDataDir workDir(FUZEBRIX_DATA_DIR);
    ASSERT_TRUE(workDir.ok());
    TestHost host;
    c_MyApp* app = (new c_MyApp())->m_new();
    // Only the tunes in a data folder of this test's own.
    ASSERT_EQ(unlink("data"), 0);
    // The unlink above took away only the link, so the real data folder stays intact and its name
    // is free for a new directory.
    ASSERT_EQ(mkdir("data", 0755), 0);
    ASSERT_EQ(mkdir("data/sfx", 0755), 0);
    const std::string tune = ReadFile(std::string(FUZEBRIX_DATA_DIR) + "/sfx/TuneA.ogg");
    WriteFile("data/sfx/TuneA.ogg", tune);
    WriteFile("data/sfx/Empty.ogg", "");
    // The first third keeps the genuine start of the file but ends too early.
    WriteFile("data/sfx/Cut.ogg", tune.substr(0, tune.size() / 3));
    WriteFile("data/sfx/Wave.ogg", ReadFile(std::string(FUZEBRIX_DATA_DIR) + "/sfx/001.wav"));
    testing::internal::CaptureStderr();
    host.Start(640, 480);
    testing::internal::GetCapturedStderr();  // the missing pictures of this data folder

    const struct {
        const char16_t* name;
        const char* said;
    } cases[] = {
        {u"TuneA", ""},
        {u"TuneB", "Tune TuneB: cannot load ./data/sfx/TuneB.ogg (no such file)\n"},
        {u"Empty", "Tune Empty: cannot load ./data/sfx/Empty.ogg (not a sound that can be read, or damaged)\n"},
        {u"Cut", "Tune Cut: cannot load ./data/sfx/Cut.ogg (not a sound that can be read, or damaged)\n"},
        {u"Wave", "Tune Wave: cannot load ./data/sfx/Wave.ogg (not a sound that can be read, or damaged)\n"},
    };
    app->m_Opt[OPT_SOUND] = SOUND_ALL;
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        app->p_PlayTune(c.name, 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << bbUtf8(c.name);
        // The expected message also picks the expected state: a tune that is reported must leave
        // the music stopped, even when TuneA was playing just before.
        EXPECT_EQ(bb_audio_device->MusicState(), *c.said ? CHANNEL_STOPPED : CHANNEL_PLAYING) << bbUtf8(c.name);
    }
    delete app;
}

}  // namespace
