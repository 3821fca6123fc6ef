/*
 * Forwards the game's sound calls to the current audio device, passing file paths through
 * bb_data_FixDataPath first. The device pointer is not checked, so bb_audio_SetAudioDevice must
 * have been given a device before any call that plays, loads or controls sound. Replacing the
 * device does not delete the one set before.
 */
#include "audio/sound_api.h"

#include "host/files.h"

gxtkAudio* bb_audio_device = nullptr;

void bb_audio_InitGlobals() { bb_audio_device = nullptr; }

c_Sound::~c_Sound() { delete m_Sample; }

c_Sound* c_Sound::m_new(gxtkSample* sample) {
    // Takes ownership of the sample; one held before would be overwritten, not deleted.
    m_Sample = sample;
    return this;
}

c_Sound* c_Sound::m_new2() { return this; }

std::string c_Sound::debug() const { return "c_Sound"; }

int bb_audio_SetAudioDevice(gxtkAudio* device) {
    bb_audio_device = device;
    return 0;
}

c_Sound* bb_audio_LoadSound(const String& path) {
    gxtkSample* sample = bb_audio_device->LoadSample(bb_data_FixDataPath(path));
    if (!sample) return nullptr;
    return (new c_Sound())->m_new(sample);
}

int bb_audio_PlaySound(c_Sound* sound, int channel, int flags) {
    if (sound && sound->m_Sample) bb_audio_device->PlaySample(sound->m_Sample, channel, flags);
    return 0;
}

int bb_audio_StopChannel(int channel) { return bb_audio_device->StopChannel(channel); }

int bb_audio_SetChannelVolume(int channel, float volume) { return bb_audio_device->SetVolume(channel, volume); }

int bb_audio_SetChannelPan(int channel, float pan) { return bb_audio_device->SetPan(channel, pan); }

int bb_audio_SetChannelRate(int channel, float rate) { return bb_audio_device->SetRate(channel, rate); }

int bb_audio_PrepareMusic(const String& path) {
    // The path must be fixed the same way as in bb_audio_PlayMusic, because the device recognises
    // prepared music by comparing the two paths.
    return bb_audio_device->PrepareMusic(bb_data_FixDataPath(path));
}

int bb_audio_PlayMusic(const String& path, int flags) {
    return bb_audio_device->PlayMusic(bb_data_FixDataPath(path), flags);
}

int bb_audio_StopMusic() { return bb_audio_device->StopMusic(); }

int bb_audio_PauseMusic() { return bb_audio_device->PauseMusic(); }

int bb_audio_ResumeMusic() { return bb_audio_device->ResumeMusic(); }

int bb_audio_SetMusicVolume(float volume) { return bb_audio_device->SetMusicVolume(volume); }
