#include "tools/sounds/sequencer.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/bus_effects.h"

namespace synth {
namespace {

// The mix is scaled to this RMS level...
constexpr double TARGET_RMS_DB = -17.0;
// ...and its rare peaks above the knee are rounded off below the ceiling.
constexpr double CEILING_DB = -1.5;
constexpr double KNEE_FRACTION = 0.7;
constexpr double DC_BLOCK_HZ = 15.0;
// Notes are released this much (in steps) before their written length ends.
constexpr double NOTE_GAP_STEPS = 0.15;
// Velocities vary by up to this fraction, as a player's would.
constexpr double HUMANISE = 0.06;
// Before the pass that is kept, the effects run over the loop's last
// seconds, so the echoes heard at the start are those of the loop's own end
// (they have faded by more than 100 dB after this long).
constexpr double PREROLL_SECONDS = 8.0;
// Room past the loop's end for the tails of its last notes, before wrapping.
constexpr double TAIL_ROOM_SECONDS = 4.0;
constexpr int STEREO_CHANNELS = 2;

struct Bus {
    Mono left, right, delaySend, reverbSend;
};

void AddScaled(Mono& buffer, const Mono& voice, size_t at, double gain) {
    if (gain == 0.0) return;
    if (buffer.size() < at + voice.size()) buffer.resize(at + voice.size(), 0.0f);
    for (size_t i = 0; i < voice.size(); ++i) buffer[at + i] += static_cast<float>(voice[i] * gain);
}

// Folds everything past the loop's end back onto its start.
void Wrap(Mono& buffer, size_t frames) {
    for (size_t i = frames; i < buffer.size(); ++i) buffer[i % frames] += buffer[i];
    buffer.resize(frames, 0.0f);
}

void PlayTrack(const Song& song, const Track& track, uint64_t seed, Bus& bus) {
    Rng rng(seed);
    const double sps = song.samplesPerStep;
    for (size_t k = 0; k < track.notes.size(); ++k) {
        const Note& note = track.notes[k];
        const double lean = k % 2 ? track.panSpread : -track.panSpread;
        const double angle = (std::clamp(track.pan + lean, -1.0, 1.0) + 1.0) * PI / 4.0;
        const size_t at = static_cast<size_t>(note.step * sps + (note.step % 2 ? song.swing * sps : 0.0));
        const double gate = (note.length - NOTE_GAP_STEPS) * sps / SAMPLE_RATE;
        const double velocity = note.velocity * (1.0 - HUMANISE * rng.Unit());
        const Mono voice = PlayNote(track.instrument, NoteHz(note.pitch), gate, velocity, rng);
        AddScaled(bus.left, voice, at, track.gain * Cos(angle));
        AddScaled(bus.right, voice, at, track.gain * Sin(angle));
        AddScaled(bus.delaySend, voice, at, track.gain * track.delaySend);
        AddScaled(bus.reverbSend, voice, at, track.gain * track.reverbSend);
    }
}

size_t PrerollStart(size_t frames) {
    const size_t preroll = std::min(frames, static_cast<size_t>(Samples(PREROLL_SECONDS)));
    return frames - preroll;
}

template <class Effect>
void AddCircular(const Mono& send, Effect& effect, Mono& left, Mono& right) {
    for (size_t i = PrerollStart(send.size()); i < send.size(); ++i) effect.Process(send[i]);
    for (size_t i = 0; i < send.size(); ++i) {
        const Stereo out = effect.Process(send[i]);
        left[i] += static_cast<float>(out.left);
        right[i] += static_cast<float>(out.right);
    }
}

void BlockDcCircular(Mono& channel) {
    OnePole low;
    low.Set(DC_BLOCK_HZ);
    for (size_t i = PrerollStart(channel.size()); i < channel.size(); ++i) low.Low(channel[i]);
    for (float& s : channel) s = static_cast<float>(s - low.Low(s));
}

double SoftClip(double x, double ceiling) {
    const double knee = KNEE_FRACTION * ceiling, a = std::fabs(x);
    if (a <= knee) return x;
    const double y = knee + (ceiling - knee) * Tanh((a - knee) / (ceiling - knee));
    return x < 0 ? -y : y;
}

}  // namespace

std::vector<float> RenderLoop(const Song& song) {
    const size_t frames = static_cast<size_t>(song.steps) * song.samplesPerStep;
    const size_t room = frames + Samples(TAIL_ROOM_SECONDS);
    Bus bus{Mono(room), Mono(room), Mono(room), Mono(room)};
    for (size_t t = 0; t < song.tracks.size(); ++t) PlayTrack(song, song.tracks[t], song.seed * 1000 + t, bus);
    for (Mono* channel : {&bus.left, &bus.right, &bus.delaySend, &bus.reverbSend}) Wrap(*channel, frames);

    PingPongDelay delay(song.delaySteps * song.samplesPerStep, song.delayFeedback);
    AddCircular(bus.delaySend, delay, bus.left, bus.right);
    Reverb reverb;
    AddCircular(bus.reverbSend, reverb, bus.left, bus.right);
    BlockDcCircular(bus.left);
    BlockDcCircular(bus.right);

    double sum = 0.0;
    for (size_t i = 0; i < frames; ++i) sum += bus.left[i] * bus.left[i] + bus.right[i] * bus.right[i];
    const double rms = std::sqrt(sum / (STEREO_CHANNELS * frames));
    const double gain = rms > 0 ? DbToGain(TARGET_RMS_DB) / rms : 0.0;
    const double ceiling = DbToGain(CEILING_DB);
    std::vector<float> out(frames * STEREO_CHANNELS);
    for (size_t i = 0; i < frames; ++i) {
        out[STEREO_CHANNELS * i] = static_cast<float>(SoftClip(bus.left[i] * gain, ceiling));
        out[STEREO_CHANNELS * i + 1] = static_cast<float>(SoftClip(bus.right[i] * gain, ceiling));
    }
    return out;
}

}  // namespace synth
