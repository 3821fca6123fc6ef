// The audio device: 33 channels over OpenAL, fully decoded samples in
// OpenAL buffers, channel 32 reserved for music, which can be decoded ahead
// on a thread of its own. The only file that talks to OpenAL is
// audio_device.cpp.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <thread>

#include "host/bbstring.h"
#include "host/error.h"

enum AudioChannels : int {
    AUDIO_CHANNEL_COUNT = 33,
    MUSIC_CHANNEL = 32,
};

// The state the device keeps for a channel.
enum ChannelStateCode : int {
    CHANNEL_STOPPED = 0,
    CHANNEL_PLAYING = 1,
    CHANNEL_PAUSED = 2,
};

// PlayMusic's answer when the file could not be loaded.
constexpr int MUSIC_LOAD_FAILED = -1;

// One loaded sound. It never deletes its buffer itself: discarding (or
// destroying) it hands the buffer to the device's discard list, which
// deletes it once no source plays it any more.
// Decodes a sound file reached through the host's file access, by its
// extension (".wav" or ".ogg", any case): PCM from malloc with its length in
// frames, channels, bytes per sample and rate; none when it cannot be read.
unsigned char* gxtkLoadAudioData(const String& path, int* length, int* channels, int* format, int* hertz);

class gxtkSample : public bbObject {
public:
    ALuint m_Buffer = 0;

    gxtkSample();
    explicit gxtkSample(ALuint buffer);
    ~gxtkSample() override;
    gxtkSample(const gxtkSample&) = delete;
    gxtkSample& operator=(const gxtkSample&) = delete;

    void SetBuffer(ALuint buffer);
    virtual int Discard();
    std::string debug() const override;

private:
    // Which device's buffer m_Buffer names: a buffer of a device that has
    // since been closed is gone, and its name may belong to a later device.
    unsigned m_DeviceSerial = 0;
};

// One channel: a record inside the device.
struct gxtkChannel {
    ALuint m_Source;
    gxtkSample* m_Sample;  // the sample last started here; never dereferenced
    int m_Flags;
    int m_State;

    // The channel's source, created on first use.
    ALuint AL_Source();
};

class gxtkAudio : public bbObject {
public:
    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    gxtkChannel m_Channels[AUDIO_CHANNEL_COUNT];

    // Opens the default output device.
    gxtkAudio();
    // Takes over an already opened device (none gives a silent device) and
    // creates its context with the given attributes; a loopback device needs
    // its render format here.
    gxtkAudio(ALCdevice* device, const ALCint* contextAttributes);
    // Closes the context and the device; their sources and buffers go with them.
    ~gxtkAudio() override;
    gxtkAudio(const gxtkAudio&) = delete;
    gxtkAudio& operator=(const gxtkAudio&) = delete;

    virtual int Suspend();
    virtual int Resume();
    virtual gxtkSample* LoadSample__UNSAFE__(gxtkSample* sample, const String& path);
    virtual gxtkSample* LoadSample(const String& path);
    virtual int PlaySample(gxtkSample* sample, int channel, int flags);
    virtual int StopChannel(int channel);
    virtual int PauseChannel(int channel);
    virtual int ResumeChannel(int channel);
    virtual int ChannelState(int channel);
    virtual int SetVolume(int channel, float volume);
    virtual int SetPan(int channel, float pan);
    virtual int SetRate(int channel, float rate);
    // Starts decoding a music file (into its OpenAL buffer) on a thread of
    // its own, so that a later PlayMusic of the same path only starts it.
    // Asking again for the file being prepared does nothing; asking for
    // another one first waits for the one under way and drops it.
    virtual int PrepareMusic(const String& path);
    // Plays the prepared music when it is of this path (waiting for it if
    // it is not ready yet); otherwise decodes the file here.
    virtual int PlayMusic(const String& path, int flags);
    virtual int StopMusic();
    virtual int PauseMusic();
    virtual int ResumeMusic();
    virtual int MusicState();
    virtual int SetMusicVolume(float volume);

    std::string debug() const override;

private:
    // The sample PlayMusic loaded. The device owns it: starting other music
    // (or failing to) discards it, so old tunes do not pile up in memory.
    gxtkSample* m_Music = nullptr;

    // The music being decoded ahead. The worker writes m_Loaded and
    // m_Buffer; the device reads them only after joining it.
    struct PreparedMusic {
        String m_Path;
        std::thread m_Worker;
        bool m_Loaded = false;
        ALuint m_Buffer = 0;
    } m_Prepared;

    // Waits for the prepared music and hands it over as a sample (none when
    // it could not be loaded); nothing is prepared afterwards.
    gxtkSample* TakePrepared();
    void Open(ALCdevice* device, const ALCint* contextAttributes);
    // The channel's record; none for a number outside 0 to 32, which every
    // channel operation then ignores (a stopped channel to ChannelState).
    gxtkChannel* Channel(int channel);
    // Deletes the discarded buffers that no source uses any more.
    void FlushDiscarded();
};
