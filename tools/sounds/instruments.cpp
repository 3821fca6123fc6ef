/*
 * Turns one note of a tune into a finished sample buffer. PlayNote hands the request to Render,
 * which picks a function for the instrument; that function sets up tones, noise or bells scaled by
 * velocity and mixes them with Add, or computes the samples itself in the case of KeysLead. Drums
 * draw from the caller's generator, so their noise depends on what was drawn before, while the
 * pitched instruments use no randomness. PlayNote fades the end of whatever comes back, and no
 * loudness matching happens here, so velocity carries through to the caller.
 */
#include "tools/sounds/instruments.h"

#include <cstddef>

#include "tools/sounds/effect_parts.h"

namespace synth {
namespace {

// Every note ends with this fade, so no cut-off tail can click.
constexpr double NOTE_END_FADE = 0.003;

Mono Kick(double velocity, Rng& rng) {
    Mono out;
    Tone body;
    body.length = 0.3;
    body.wave = Wave::Sine;
    body.hz = 150;
    body.hzEnd = 48;
    body.glideTime = 0.06;
    body.env = {0.001, 0.16, 0.0, 0.05};
    body.gain = velocity;
    Add(out, body);
    Noise click;
    click.length = 0.004;
    click.env = {0.0005, 0.003, 0.0, 0.002};
    click.lowpass = 4000;
    click.gain = 0.3 * velocity;
    Add(out, click, rng);
    // The curve is not linear and velocity is already applied, so a harder hit is pushed further
    // into saturation and changes in tone as well as level.
    Saturate(out, 1.5);
    return out;
}

Mono Snare(double velocity, Rng& rng) {
    Mono out;
    Tone drum;
    drum.length = 0.15;
    drum.wave = Wave::Sine;
    drum.hz = 190;
    drum.hzEnd = 170;
    drum.env = {0.001, 0.05, 0.0, 0.03};
    drum.gain = 0.5 * velocity;
    Add(out, drum);
    drum.hz = 330;
    // Clearing hzEnd makes the second layer a steady 330 Hz. Left at 170 from the first layer, it
    // would slide down by almost an octave.
    drum.hzEnd = 0;
    drum.env = {0.001, 0.03, 0.0, 0.02};
    drum.gain = 0.25 * velocity;
    Add(out, drum);
    Noise wires;
    wires.length = 0.2;
    wires.env = {0.001, 0.09, 0.0, 0.05};
    wires.highpass = 1500;
    wires.lowpass = 9000;
    wires.gain = 0.7 * velocity;
    Add(out, wires, rng);
    return out;
}

Mono Clap(double velocity, Rng& rng) {
    Mono out;
    const double spacing = 0.009;
    Noise burst;
    burst.length = 0.006;
    burst.env = {0.0005, 0.004, 0.0, 0.003};
    burst.highpass = 900;
    burst.lowpass = 3000;
    burst.resonance = 1.2;
    burst.gain = velocity;
    // Bursts start at 0, 9 and 18 ms. A 6 ms gate plus a 3 ms release fills the spacing exactly,
    // so each ends as the next begins. The generator moves on between them, giving each burst
    // different noise.
    for (int i = 0; i < 3; ++i) {
        burst.start = i * spacing;
        Add(out, burst, rng);
    }
    // The fourth burst, at 27 ms, keeps the filter settings but is far longer, forming the tail
    // after the three quick slaps.
    burst.start = 3 * spacing;
    burst.length = 0.1;
    burst.env = {0.0005, 0.08, 0.0, 0.04};
    Add(out, burst, rng);
    return out;
}

Mono Hat(double decay, double highpass, double gain, Rng& rng) {
    Mono out;
    Noise hat;
    // Gate and release scale with decay, so closed and open hats share this code: 0.025 gives a
    // 0.0375 gate, and 0.15 gives 0.225.
    hat.length = decay * 1.5;
    hat.env = {0.0005, decay, 0.0, decay * 0.6};
    hat.highpass = highpass;
    hat.gain = gain;
    Add(out, hat, rng);
    return out;
}

Mono Crash(double velocity, Rng& rng) {
    Mono out;
    Noise wash;
    wash.length = 1.5;
    wash.env = {0.001, 0.7, 0.0, 0.3};
    wash.highpass = 4000;
    wash.lowpass = 12000;
    wash.gain = velocity;
    Add(out, wash, rng);
    return out;
}

Mono Tom(double hz, double velocity, Rng& rng) {
    Mono out;
    Tone skin;
    skin.length = 0.25;
    skin.wave = Wave::Sine;
    // The skin starts a fifth above the requested pitch and settles on it within 0.05 seconds: a
    // 100 Hz tom begins at 150 Hz.
    skin.hz = hz * 1.5;
    skin.hzEnd = hz;
    skin.glideTime = 0.05;
    skin.env = {0.001, 0.18, 0.0, 0.06};
    skin.gain = velocity;
    Add(out, skin);
    Noise stick;
    stick.length = 0.02;
    stick.env = {0.0005, 0.01, 0.0, 0.01};
    stick.lowpass = 5000;
    stick.gain = 0.2 * velocity;
    Add(out, stick, rng);
    return out;
}

// Eight-bit drums: sample-and-hold noise and a square that drops.
Mono ChipSnare(double velocity, Rng& rng) {
    Mono out;
    Noise crunch;
    crunch.length = 0.12;
    crunch.env = {0.001, 0.08, 0.0, 0.04};
    // Each random value lasts 1/9000 second, about 0.11 ms, which roughens the noise into a coarse
    // crunch. The tone below sets no wave and so uses Tone's default square.
    crunch.holdHz = 9000;
    crunch.gain = 0.8 * velocity;
    Add(out, crunch, rng);
    Tone drop;
    drop.length = 0.05;
    drop.hz = 220;
    drop.hzEnd = 110;
    drop.env = {0.001, 0.03, 0.0, 0.02};
    drop.lowpass = 3000;
    drop.gain = 0.3 * velocity;
    Add(out, drop);
    return out;
}

Mono ChipHat(double velocity, Rng& rng) {
    Mono out;
    Noise tick;
    tick.length = 0.03;
    tick.env = {0.0005, 0.02, 0.0, 0.01};
    tick.holdHz = 20000;
    tick.highpass = 6000;
    tick.gain = velocity;
    Add(out, tick, rng);
    return out;
}

// Fills in the settings the pitched instruments share. The filter, detune, duty and vibrato stay
// at Tone's defaults until the caller changes them on the returned copy.
Tone Pitched(Wave wave, double hz, double gate, Adsr env, double gain) {
    Tone t;
    t.wave = wave;
    t.hz = hz;
    t.length = gate;
    t.env = env;
    t.gain = gain;
    return t;
}

Mono BassPluck(double hz, double gate, double velocity) {
    Mono out;
    Tone saw = Pitched(Wave::Saw, hz, gate, {0.003, 0.3, 0.6, 0.04}, velocity);
    // Harder notes start brighter as well as louder: velocity 1 opens the filter at 2400 Hz, 0.5
    // at 1500. Both close to 220 within 0.12 seconds.
    saw.lowpass = 600 + 1800 * velocity;
    saw.lowpassEnd = 220;
    saw.lowpassTime = 0.12;
    saw.resonance = 1.2;
    Add(out, saw);
    // The sine bypasses the closing filter and so keeps the fundamental solid after the saw has
    // turned dull. It shares the saw's envelope, so both layers start and stop together.
    Add(out, Pitched(Wave::Sine, hz, gate, {0.003, 0.3, 0.6, 0.04}, 0.5 * velocity));
    return out;
}

Mono BassFunk(double hz, double gate, double velocity) {
    Mono out;
    Tone saw = Pitched(Wave::Saw, hz, gate, {0.002, 0.2, 0.7, 0.03}, velocity);
    saw.lowpass = 3000;
    saw.lowpassEnd = 300;
    saw.lowpassTime = 0.09;
    // The strong resonance stresses the cutoff as it drops from 3000 to 300 Hz in 0.09 seconds,
    // which gives the funk bass its squelch.
    saw.resonance = 3.0;
    Add(out, saw);
    Add(out, Pitched(Wave::Sine, hz, gate, {0.002, 0.2, 0.7, 0.03}, 0.6 * velocity));
    return out;
}

Mono BassChip(double hz, double gate, double velocity) {
    Mono out;
    Add(out, Pitched(Wave::Triangle, hz, gate, {0.002, 0.0, 1.0, 0.02}, velocity));
    Tone edge = Pitched(Wave::Pulse, hz, gate, {0.002, 0.1, 0.5, 0.02}, 0.18 * velocity);
    edge.duty = 0.25;
    edge.lowpass = 2000;
    Add(out, edge);
    return out;
}

Mono Stab(double hz, double gate, double velocity) {
    Mono out;
    Tone t = Pitched(Wave::Saw, hz, gate, {0.004, 0.18, 0.35, 0.08}, velocity);
    t.detuneCents = 9;
    t.lowpass = 3500;
    t.lowpassEnd = 900;
    // The sweep time is fixed, not tied to the gate, so short and long stabs darken at the same
    // speed.
    t.lowpassTime = 0.2;
    Add(out, t);
    return out;
}

Mono Brass(double hz, double gate, double velocity) {
    Mono out;
    Tone t = Pitched(Wave::Saw, hz, gate, {0.015, 0.3, 0.6, 0.1}, velocity);
    t.detuneCents = 7;
    t.lowpass = 2600;
    t.lowpassEnd = 1200;
    t.lowpassTime = 0.3;
    Add(out, t);
    return out;
}

Mono Pad(double hz, double gate, double velocity) {
    Mono out;
    // The attack takes 0.25 seconds, so a shorter gate releases the pad before it reaches full
    // level. The release adds another half second after the gate.
    Tone t = Pitched(Wave::Saw, hz, gate, {0.25, 0.0, 1.0, 0.5}, velocity);
    t.detuneCents = 12;
    t.lowpass = 1400;
    Add(out, t);
    Add(out, Pitched(Wave::Triangle, hz * 2, gate, {0.25, 0.0, 1.0, 0.5}, 0.2 * velocity));
    return out;
}

Mono ArpPluck(double hz, double gate, double velocity) {
    Mono out;
    // Sustain is 0, so the pluck dies away by itself and holding the key longer doesn't prolong
    // the sound.
    Tone t = Pitched(Wave::Square, hz, gate, {0.002, 0.09, 0.0, 0.05}, velocity);
    t.lowpass = 3500;
    t.lowpassEnd = 1200;
    t.lowpassTime = 0.1;
    Add(out, t);
    return out;
}

Mono ChipArp(double hz, double gate, double velocity) {
    Mono out;
    Tone t = Pitched(Wave::Pulse, hz, gate, {0.001, 0.06, 0.3, 0.02}, velocity);
    t.duty = 0.125;
    t.lowpass = 6000;
    Add(out, t);
    return out;
}

Mono SawLead(double hz, double gate, double velocity) {
    Mono out;
    Tone t = Pitched(Wave::Saw, hz, gate, {0.006, 0.25, 0.75, 0.08}, velocity);
    t.detuneCents = 8;
    t.lowpass = 4200;
    t.lowpassEnd = 2600;
    t.lowpassTime = 0.25;
    t.vibratoHz = 5.5;
    t.vibratoCents = 18;
    // Notes shorter than 0.18 seconds play straight; longer ones start to waver after that. The
    // sub-octave square below has no vibrato and stays steady underneath.
    t.vibratoDelay = 0.18;
    Add(out, t);
    Tone sub = Pitched(Wave::Square, hz * 0.5, gate, {0.006, 0.25, 0.75, 0.08}, 0.2 * velocity);
    sub.lowpass = 1500;
    Add(out, sub);
    return out;
}

// Electric-piano keys: FM with equal carrier and modulator, held by a gate.
Mono KeysLead(double hz, double gate, double velocity) {
    const Adsr adsr{0.002, 0.35, 0.35, 0.12};
    const int gateSamples = Samples(gate);
    // The buffer covers the gate plus the envelope's release. The loop takes one envelope step per
    // sample, so length and envelope have to be built from the same adsr and gateSamples.
    Mono out(gateSamples + Envelope::Tail(adsr));
    Envelope env(adsr, gateSamples);
    const double indexDecay = 0.2, strike = 2.2, held = 0.4;
    // Multiplying by this factor once per sample lets brightness fall to 1/e, about 37%, after 0.2
    // seconds.
    const double fade = Exp(-1.0 / (indexDecay * SAMPLE_RATE));
    double phase = 0.0, brightness = 1.0;
    for (float& sample : out) {
        // The depth falls from 2.2 towards 0.4, so a held key mellows but keeps some colour.
        // Dividing by TWO_PI turns radians into the cycles SinCycle works in: 2.2 becomes about
        // 0.35.
        const double index = (held + (strike - held) * brightness) / TWO_PI;
        const double mod = index * SinCycle(phase);
        sample = static_cast<float>(SinCycle(phase + mod) * env.Next() * velocity);
        phase += hz / SAMPLE_RATE;
        brightness *= fade;
    }
    return out;
}

Mono ChipLead(double hz, double gate, double velocity) {
    Mono out;
    Tone t = Pitched(Wave::Pulse, hz, gate, {0.002, 0.3, 0.75, 0.03}, velocity);
    t.duty = 0.25;
    t.vibratoHz = 6;
    t.vibratoCents = 25;
    t.vibratoDelay = 0.15;
    t.lowpass = 7000;
    Add(out, t);
    return out;
}

Mono BellNote(double hz, double velocity) {
    Mono out;
    Bell b;
    b.hz = hz;
    b.ratio = 3.0;
    b.index = 1.2;
    b.indexDecay = 0.12;
    // A bell has no gate. It rings out at its own pace, taking about 2.4 seconds to fall by 60 dB
    // with this decay constant.
    b.decay = 0.35;
    b.gain = velocity;
    Add(out, b);
    return out;
}

Mono Render(Instrument instrument, double hz, double gate, double velocity, Rng& rng) {
    // Drums and the bell don't receive the gate, so their length is the same however long the key
    // is held.
    switch (instrument) {
    case Instrument::Kick: return Kick(velocity, rng);
    case Instrument::Snare: return Snare(velocity, rng);
    case Instrument::Clap: return Clap(velocity, rng);
    case Instrument::HatClosed: return Hat(0.025, 7000, velocity, rng);
    case Instrument::HatOpen: return Hat(0.15, 6500, velocity, rng);
    case Instrument::Crash: return Crash(velocity, rng);
    case Instrument::Tom: return Tom(hz, velocity, rng);
    case Instrument::ChipSnare: return ChipSnare(velocity, rng);
    case Instrument::ChipHat: return ChipHat(velocity, rng);
    case Instrument::BassPluck: return BassPluck(hz, gate, velocity);
    case Instrument::BassFunk: return BassFunk(hz, gate, velocity);
    case Instrument::BassChip: return BassChip(hz, gate, velocity);
    case Instrument::Stab: return Stab(hz, gate, velocity);
    case Instrument::Brass: return Brass(hz, gate, velocity);
    case Instrument::Pad: return Pad(hz, gate, velocity);
    case Instrument::ArpPluck: return ArpPluck(hz, gate, velocity);
    case Instrument::ChipArp: return ChipArp(hz, gate, velocity);
    case Instrument::SawLead: return SawLead(hz, gate, velocity);
    case Instrument::KeysLead: return KeysLead(hz, gate, velocity);
    case Instrument::ChipLead: return ChipLead(hz, gate, velocity);
    case Instrument::Bell: return BellNote(hz, velocity);
    }
    // Every enumerator returns above, so this is reached only by a value outside the enum, which
    // gives an empty buffer.
    return {};
}

}  // namespace

Mono PlayNote(Instrument instrument, double hz, double gateSeconds, double velocity, Rng& rng) {
    Mono out = Render(instrument, hz, gateSeconds, velocity, rng);
    // The start fade is 0 so that the attack of drums and plucks keeps its snap. Only the last 3
    // ms are faded.
    FadeEnds(out, 0.0, NOTE_END_FADE);
    return out;
}

}  // namespace synth
