// The parts sound effects are mixed from (tones, noise bursts, FM bells,
// crackles) and the finishing step that makes every effect click-free and
// equally loud.
#pragma once
#include "tools/sounds/synth.h"

namespace synth {

// A pitched note with optional glide, detuned twin, vibrato, tremolo and a
// sweeping lowpass. Times in seconds.
struct Tone {
    double start = 0.0;
    double length = 0.1;  // gate; the release follows
    double hz = 440.0;
    double hzEnd = 0.0;      // glide target, exponential; 0 = steady
    double glideTime = 0.0;  // 0 = glide over the whole gate
    Wave wave = Wave::Square;
    double duty = 0.5;
    double detuneCents = 0.0;  // > 0 adds a second oscillator this far sharp
    Adsr env{0.003, 0.0, 1.0, 0.02};
    double gain = 1.0;
    double vibratoHz = 0.0, vibratoCents = 0.0, vibratoDelay = 0.0;
    double tremoloHz = 0.0, tremoloDepth = 0.0;
    double lowpass = 0.0, lowpassEnd = 0.0;  // Hz; 0 = off
    double lowpassTime = 0.0;                // sweep time; 0 = over the gate
    double resonance = 0.707;
};

// Filtered noise: white, brown (deep rumble) or sample-and-hold (grainy).
struct Noise {
    double start = 0.0;
    double length = 0.1;
    Adsr env{0.001, 0.1, 0.0, 0.02};
    double lowpass = 0.0, lowpassEnd = 0.0;  // Hz, swept over the gate; 0 = off
    double highpass = 0.0;
    double resonance = 0.707;
    bool brown = false;
    double holdHz = 0.0;  // > 0: hold each random value for 1/holdHz seconds
    double gain = 1.0;
};

// Two-operator FM: metallic or glassy tones whose brightness fades.
struct Bell {
    double start = 0.0;
    double hz = 880.0;
    double ratio = 1.4;       // modulator frequency / carrier frequency
    double index = 2.0;       // modulation depth at the strike
    double indexDecay = 0.1;  // time constant of the brightness
    double decay = 0.3;       // time constant of the loudness; rings until -60 dB
    double gain = 1.0;
};

// Sparse random clicks through a bandpass: the crackle of debris.
struct Crackle {
    double start = 0.0;
    double length = 0.6;
    double perSecond = 120.0;  // click rate at the start, thinning out
    double decay = 0.2;
    double hz = 2500.0;
    double gain = 1.0;
};

void Add(Mono& out, const Tone& tone);
void Add(Mono& out, const Noise& noise, Rng& rng);
void Add(Mono& out, const Bell& bell);
void Add(Mono& out, const Crackle& crackle, Rng& rng);

// Soft saturation of the whole buffer: drive > 1 thickens.
void Saturate(Mono& out, double drive);

// Loudness as heard: the loudest 100 ms window's RMS after a weighting that
// discounts deep bass and favours presence (like broadcast meters do).
double Loudness(const Mono& samples);

// Removes DC, cuts the inaudible tail, fades both ends and scales to the
// common loudness plus levelDb without letting the peak pass the ceiling.
void Finish(Mono& out, double levelDb);

}  // namespace synth
