/*
 * Plays fully decoded sounds through OpenAL and keeps track of which buffers can be deleted.
 * Loading decodes a file into a buffer held by a sample, and playing attaches that buffer to a
 * channel's source. Destroying a sample only queues its buffer in a module-wide list, which later
 * loads and plays flush. A channel's record holds the state last asked for, so it is checked
 * against the source wherever a sound may have ended by itself. Music can be decoded on a worker
 * thread, which is joined before its result is read.
 */
#include "audio/audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>


namespace {

// Buffers of discarded samples still waiting to be deleted (every device
// flushes the same list; only one device is open at a time).
std::vector<ALuint> discarded;

// Serial of the open device whose buffers the discard list may name; 0 while
// none is open. A closed device takes its buffers with it.
unsigned openDeviceSerial = 0;
// Only counts up, so a sample left over from device 1 does not match device 2 and its stale buffer
// name is never queued for deletion there.
unsigned lastDeviceSerial = 0;

constexpr ALenum NO_FORMAT = 0;
constexpr int MAX_PCM_CHANNELS = 2;
constexpr int MAX_PCM_BYTES = 2;

// OpenAL format for interleaved PCM; NO_FORMAT (which OpenAL refuses,
// leaving a silent buffer) for anything but 8/16-bit mono/stereo.
ALenum PcmFormat(int channels, int bytesPerSample) {
    static const ALenum formats[MAX_PCM_BYTES][MAX_PCM_CHANNELS] = {
        {AL_FORMAT_MONO8, AL_FORMAT_STEREO8},
        {AL_FORMAT_MONO16, AL_FORMAT_STEREO16},
    };
    // Both checks must precede the lookup: 16-bit mono reads formats[1][0], while 3 bytes per
    // sample would index past the table.
    if (channels < 1 || channels > MAX_PCM_CHANNELS) return NO_FORMAT;
    if (bytesPerSample < 1 || bytesPerSample > MAX_PCM_BYTES) return NO_FORMAT;
    return formats[bytesPerSample - 1][channels - 1];
}

// The source's OpenAL state; without a working context nothing plays, so
// the answer is then "stopped".
ALint SourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool SourceStopped(ALuint source) { return SourceState(source) == AL_STOPPED; }

// Tries to delete one buffer; false when OpenAL refuses (still attached).
bool DeleteBuffer(ALuint buffer) {
    // Clears any earlier error, so that the check below reports on this deletion alone.
    alGetError();
    alDeleteBuffers(1, &buffer);
    return alGetError() == AL_NO_ERROR;
}

}  // namespace

gxtkSample::gxtkSample() {}

gxtkSample::gxtkSample(ALuint buffer) { SetBuffer(buffer); }

gxtkSample::~gxtkSample() { Discard(); }

void gxtkSample::SetBuffer(ALuint buffer) {
    // A buffer held before is overwritten without being queued, so the sample should be empty
    // here.
    m_Buffer = buffer;
    m_DeviceSerial = openDeviceSerial;
}

int gxtkSample::Discard() {
    if (m_Buffer == 0) return 0;
    if (m_DeviceSerial == openDeviceSerial && openDeviceSerial != 0) discarded.push_back(m_Buffer);
    // Makes a second call do nothing, such as the destructor's after an explicit Discard.
    m_Buffer = 0;
    return 0;
}

std::string gxtkSample::debug() const { return "gxtkSample buffer=" + std::to_string(m_Buffer); }

ALuint gxtkChannel::AL_Source() {
    if (m_Source == 0) alGenSources(1, &m_Source);
    return m_Source;
}

gxtkAudio::gxtkAudio() { Open(alcOpenDevice(nullptr), nullptr); }

gxtkAudio::gxtkAudio(ALCdevice* device, const ALCint* contextAttributes) { Open(device, contextAttributes); }

// Sets up OpenAL; any failure is reported once and leaves a device whose
// calls reach OpenAL without effect, so the game runs silently.
void gxtkAudio::Open(ALCdevice* device, const ALCint* contextAttributes) {
    m_Device = device;
    if (!m_Device) {
        bbPrint(u"OpenAl error: alcOpenDevice failed");
    } else {
        m_Context = alcCreateContext(m_Device, contextAttributes);
        if (!m_Context) {
            bbPrint(u"OpenAl error: alcCreateContext failed");
        } else if (!alcMakeContextCurrent(m_Context)) {
            bbPrint(u"OpenAl error: alcMakeContextCurrent failed");
        }
    }
    // SetPan works by moving the source, so distance must not change the loudness.
    alDistanceModel(AL_NONE);
    for (gxtkChannel& channel : m_Channels) channel = gxtkChannel{};
    discarded.clear();
    openDeviceSerial = ++lastDeviceSerial;
}

gxtkAudio::~gxtkAudio() {
    // Joining the worker first keeps it from using OpenAL after the context is gone. Both samples
    // are deleted while the serial still matches, so their buffers are queued for the loop below.
    delete TakePrepared();
    delete m_Music;
    if (m_Context && alcMakeContextCurrent(m_Context)) {
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to one.
        for (gxtkChannel& channel : m_Channels) {
            if (channel.m_Source != 0) alDeleteSources(1, &channel.m_Source);
        }
        for (ALuint buffer : discarded) DeleteBuffer(buffer);
        alcMakeContextCurrent(nullptr);
    }
    discarded.clear();
    openDeviceSerial = 0;
    if (m_Context) alcDestroyContext(m_Context);
    if (m_Device) alcCloseDevice(m_Device);
}

void gxtkAudio::FlushDiscarded() {
    if (discarded.empty()) return;
    for (gxtkChannel& channel : m_Channels) {
        // The state test also skips channels whose source was never created. A sound that ended by
        // itself still holds its buffer until it is detached here.
        if (channel.m_State != CHANNEL_STOPPED && SourceStopped(channel.m_Source)) {
            alSourcei(channel.m_Source, AL_BUFFER, 0);
        }
    }
    // DeleteBuffer serves as the predicate: deleted buffers leave the list, refused ones stay for
    // a later flush.
    discarded.erase(std::remove_if(discarded.begin(), discarded.end(), DeleteBuffer), discarded.end());
}

int gxtkAudio::Suspend() {
    for (gxtkChannel& channel : m_Channels) {
        // m_State stays CHANNEL_PLAYING during the suspension, which is how Resume tells these
        // channels from those paused through PauseChannel.
        if (channel.m_State == CHANNEL_PLAYING && SourceState(channel.m_Source) == AL_PLAYING) {
            alSourcePause(channel.m_Source);
        }
    }
    return 0;
}

int gxtkAudio::Resume() {
    for (gxtkChannel& channel : m_Channels) {
        if (channel.m_State == CHANNEL_PLAYING && SourceState(channel.m_Source) == AL_PAUSED) {
            alSourcePlay(channel.m_Source);
        }
    }
    return 0;
}

namespace {
// Decodes a sound file into a new OpenAL buffer (0 without a working
// context); false when the file cannot be loaded. Safe on any thread: OpenAL
// serialises its own calls and the context is current for the process.
bool LoadBuffer(const String& path, ALuint* buffer) {
    int length = 0, channels = 0, format = 0, hertz = 0;
    unsigned char* data = gxtkLoadAudioData(path, &length, &channels, &format, &hertz);
    if (!data) return false;
    *buffer = 0;
    alGenBuffers(1, buffer);
    // The length counts frames: 1000 stereo frames of 2 bytes per sample make 4000 bytes. OpenAL
    // copies them, so the block can be freed right after.
    alBufferData(*buffer, PcmFormat(channels, format), data, length * channels * format, hertz);
    std::free(data);
    return true;
}
}  // namespace

gxtkSample* gxtkAudio::LoadSample__UNSAFE__(gxtkSample* sample, const String& path) {
    ALuint buffer = 0;
    if (!LoadBuffer(path, &buffer)) return nullptr;
    sample->SetBuffer(buffer);
    return sample;
}

gxtkSample* gxtkAudio::LoadSample(const String& path) {
    FlushDiscarded();
    gxtkSample* sample = new gxtkSample();
    if (LoadSample__UNSAFE__(sample, path)) return sample;
    delete sample;
    return nullptr;
}

gxtkChannel* gxtkAudio::Channel(int channel) {
    if (channel < 0 || channel >= AUDIO_CHANNEL_COUNT) return nullptr;
    return &m_Channels[channel];
}

// The sample must not be null. Volume, pan and rate set earlier stay in force, even from before
// the first sound, since they belong to the source.
int gxtkAudio::PlaySample(gxtkSample* sample, int channel, int flags) {
    if (!Channel(channel)) return 0;
    FlushDiscarded();
    gxtkChannel& chan = *Channel(channel);
    ALuint source = chan.AL_Source();
    // OpenAL refuses a new buffer on a source that is playing or paused, so the stop comes first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, sample->m_Buffer);
    alSourcei(source, AL_LOOPING, flags ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    chan.m_Sample = sample;
    chan.m_State = CHANNEL_PLAYING;
    chan.m_Flags = flags;
    return 0;
}

int gxtkAudio::StopChannel(int channel) {
    if (!Channel(channel)) return 0;
    gxtkChannel& chan = *Channel(channel);
    if (chan.m_State != CHANNEL_STOPPED) {
        alSourceStop(chan.m_Source);
        chan.m_State = CHANNEL_STOPPED;
    }
    return 0;
}

int gxtkAudio::PauseChannel(int channel) {
    if (!Channel(channel)) return 0;
    gxtkChannel& chan = *Channel(channel);
    if (chan.m_State != CHANNEL_PLAYING) return 0;
    // A sound that has already ended becomes stopped, not paused; otherwise ResumeChannel would
    // play it again from the start.
    if (SourceStopped(chan.m_Source)) {
        chan.m_State = CHANNEL_STOPPED;
    } else {
        alSourcePause(chan.m_Source);
        chan.m_State = CHANNEL_PAUSED;
    }
    return 0;
}

int gxtkAudio::ResumeChannel(int channel) {
    if (!Channel(channel)) return 0;
    gxtkChannel& chan = *Channel(channel);
    if (chan.m_State != CHANNEL_PAUSED) return 0;
    alSourcePlay(chan.m_Source);
    chan.m_State = CHANNEL_PLAYING;
    return 0;
}

int gxtkAudio::ChannelState(int channel) {
    if (!Channel(channel)) return CHANNEL_STOPPED;
    gxtkChannel& chan = *Channel(channel);
    // Nothing signals the end of a sound, so the record is brought up to date when it is queried.
    if (chan.m_State == CHANNEL_PLAYING && SourceStopped(chan.m_Source)) chan.m_State = CHANNEL_STOPPED;
    return chan.m_State;
}

int gxtkAudio::SetVolume(int channel, float volume) {
    if (Channel(channel)) alSourcef(Channel(channel)->AL_Source(), AL_GAIN, volume);
    return 0;
}

int gxtkAudio::SetPan(int channel, float pan) {
    // The angle is in radians on a unit circle around the listener: 0 gives (0, 0, -1), straight
    // ahead, and 1 gives about (0.84, 0, -0.54), to the right.
    if (Channel(channel)) alSource3f(Channel(channel)->AL_Source(), AL_POSITION, std::sin(pan), 0.0f, -std::cos(pan));
    return 0;
}

int gxtkAudio::SetRate(int channel, float rate) {
    if (Channel(channel)) alSourcef(Channel(channel)->AL_Source(), AL_PITCH, rate);
    return 0;
}

int gxtkAudio::PrepareMusic(const String& path) {
    // A worker that has finished but was not joined is still joinable, so this also matches music
    // that is already decoded.
    if (m_Prepared.m_Worker.joinable() && m_Prepared.m_Path == path) return 0;
    delete TakePrepared();
    m_Prepared.m_Path = path;
    // Assigning to a std::thread that is still joinable would end the program; the join in
    // TakePrepared prevents that. The worker uses its own copy of the path.
    m_Prepared.m_Worker = std::thread([this, path] { m_Prepared.m_Loaded = LoadBuffer(path, &m_Prepared.m_Buffer); });
    return 0;
}

gxtkSample* gxtkAudio::TakePrepared() {
    if (!m_Prepared.m_Worker.joinable()) return nullptr;
    m_Prepared.m_Worker.join();
    m_Prepared.m_Path.clear();
    if (!m_Prepared.m_Loaded) return nullptr;
    m_Prepared.m_Loaded = false;
    gxtkSample* sample = new gxtkSample(m_Prepared.m_Buffer);
    m_Prepared.m_Buffer = 0;
    return sample;
}

int gxtkAudio::PlayMusic(const String& path, int flags) {
    StopMusic();
    delete m_Music;
    // Music prepared for another path is left waiting for a later call. If preparing this path
    // failed, the answer is MUSIC_LOAD_FAILED without a second try.
    const bool prepared = m_Prepared.m_Worker.joinable() && m_Prepared.m_Path == path;
    FlushDiscarded();
    m_Music = prepared ? TakePrepared() : LoadSample(path);
    if (!m_Music) return MUSIC_LOAD_FAILED;
    PlaySample(m_Music, MUSIC_CHANNEL, flags);
    return 0;
}

int gxtkAudio::StopMusic() { return StopChannel(MUSIC_CHANNEL); }
int gxtkAudio::PauseMusic() { return PauseChannel(MUSIC_CHANNEL); }
int gxtkAudio::ResumeMusic() { return ResumeChannel(MUSIC_CHANNEL); }
int gxtkAudio::MusicState() { return ChannelState(MUSIC_CHANNEL); }
int gxtkAudio::SetMusicVolume(float volume) { return SetVolume(MUSIC_CHANNEL, volume); }

std::string gxtkAudio::debug() const { return "gxtkAudio"; }
