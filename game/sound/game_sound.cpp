// Effects and tunes. A tune that cannot be loaded is named on standard error
// each time it should start.
#include "game/sound/game_sound.h"

#include "audio/sound_api.h"

namespace {
// Plays effects on a rotating set of channels and one tune at a time, each only if the sound
// option allows it. The short effect calls fill in defaults and go through the full p_PlaySFX,
// while m_MusicOn remembers whether a tune was started.
bool EffectsOn(int option) { return option == SOUND_ALL || option == SOUND_EFFECTS; }
bool MusicOn(int option) { return option == SOUND_ALL || option == SOUND_MUSIC; }
}  // namespace

void c_MyApp::p_PlaySFX(int slot, float rate, float volume, float pan) {
    if (!EffectsOn(m_Opt[OPT_SOUND])) return;
    // Wraps from 23 to 0, so the channel used longest ago is taken next and its sound is cut off.
    m_SfxChannel = (m_SfxChannel + 1) % SFX_CHANNELS;
    const int channel = m_ChannelMap[m_SfxChannel];
    bb_audio_StopChannel(channel);
    if (slot >= 0 && slot < SOUND_SLOTS && m_Sounds[slot]) bb_audio_PlaySound(m_Sounds[slot], channel, 0);
    bb_audio_SetChannelRate(channel, rate);
    bb_audio_SetChannelVolume(channel, volume);
    bb_audio_SetChannelPan(channel, pan);
}

void c_MyApp::p_PlaySFX(int slot, float volume) { p_PlaySFX(slot, 1.0f, volume, 0.0f); }

void c_MyApp::p_PlaySFXAtRate(int slot, float rate) { p_PlaySFX(slot, rate, 1.0f, 0.0f); }

void c_MyApp::p_PlayTune(const String& name, int flags) {
    const String path = u"" FUZEBRIX_SFX_DIR + name + u".ogg";
    // Comes before the option test, so the old tune stops even when music is now off.
    if (m_MusicOn == 1) {
        bb_audio_StopMusic();
        m_MusicOn = 0;
    }
    if (!MusicOn(m_Opt[OPT_SOUND])) return;
    if (bb_audio_PlayMusic(path, flags) == MUSIC_LOAD_FAILED) p_ReportUnloadedSound("Tune " + bbUtf8(name), path);
    bb_audio_SetMusicVolume(TUNE_VOLUME);
    m_MusicOn = 1;
}

void c_MyApp::p_StopTune() {
    bb_audio_StopMusic();
    m_MusicOn = 0;
}
