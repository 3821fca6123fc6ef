// The game's sound API: loaded sounds and the functions that play them and
// the music on the current audio device.
#pragma once
#include "audio/audio_device.h"
#include "host/bbstring.h"

// A loaded sound. It owns its sample: destroying the sound discards it.
class c_Sound : public bbObject {
public:
    gxtkSample* m_Sample = nullptr;

    c_Sound() = default;
    ~c_Sound() override;
    c_Sound(const c_Sound&) = delete;
    c_Sound& operator=(const c_Sound&) = delete;

    c_Sound* m_new(gxtkSample* sample);
    c_Sound* m_new2();
    std::string debug() const override;
};

// The device every bb_audio_* function uses; set by the delegate at start.
extern gxtkAudio* bb_audio_device;

int bb_audio_SetAudioDevice(gxtkAudio* device);
// A new sound from the data path, or none when nothing could be loaded.
c_Sound* bb_audio_LoadSound(const String& path);
// Any non-zero flags loop the sound; a sound that is none or empty does nothing.
int bb_audio_PlaySound(c_Sound* sound, int channel, int flags);
int bb_audio_StopChannel(int channel);
int bb_audio_SetChannelVolume(int channel, float volume);
int bb_audio_SetChannelPan(int channel, float pan);
int bb_audio_SetChannelRate(int channel, float rate);
// Decodes the music file ahead, so that playing it later costs the caller
// nothing (see gxtkAudio::PrepareMusic).
int bb_audio_PrepareMusic(const String& path);
// 0, or -1 when the file could not be loaded (the old music stops anyway).
int bb_audio_PlayMusic(const String& path, int flags);
int bb_audio_StopMusic();
int bb_audio_PauseMusic();
int bb_audio_ResumeMusic();
int bb_audio_SetMusicVolume(float volume);

// Clears the module's globals (part of bbInit).
void bb_audio_InitGlobals();
