// Effects rotate over 24 channels; tunes obey the sound option.
#include "audio/audio_device.h"
#include "audio/sound_api.h"
#include "tests/game/game_fixture.h"

namespace {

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
    Step();
    EXPECT_EQ(bb_audio_device->MusicState(), 2);
    app->m_Paused = 0;
    Step();
    EXPECT_EQ(bb_audio_device->MusicState(), 1);
}

}  // namespace
