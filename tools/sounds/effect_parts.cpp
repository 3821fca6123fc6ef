/*
 * Builds sound effects by mixing layers into one mono buffer and then levelling the result. Each
 * Add renders a tone, noise, bell or crackle from its start time and sums it onto what is already
 * there, lengthening the buffer when needed. Saturate bends the finished mix, and Finish cleans,
 * trims, fades and scales it, so Finish belongs after the last layer. Noise and crackle draw from
 * the caller's generator, so changing the number or order of draws alters the random layers that
 * follow.
 */
#include "tools/sounds/effect_parts.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Swept filters and vibrato are updated this often (samples), not every sample.
constexpr int CONTROL_INTERVAL = 16;
constexpr double CENTS_PER_OCTAVE = 1200.0;
// Starting phase of a detuned twin, so the pair does not start in unison.
constexpr double TWIN_PHASE = 0.37;
constexpr double DC_BLOCK_HZ = 20.0;
constexpr double FADE_IN_SECONDS = 0.002;
constexpr double FADE_OUT_SECONDS = 0.008;
// Tails quieter than this (relative to the peak) are cut off.
constexpr double TAIL_FLOOR_DB = -50.0;
// Every effect is scaled to this weighted loudness...
constexpr double TARGET_LOUDNESS_DB = -15.0;
// ...unless its peak would then pass this ceiling.
constexpr double PEAK_CEILING_DB = -1.0;
constexpr double LOUDNESS_WINDOW_SECONDS = 0.1;
constexpr double LOUDNESS_HOP_SECONDS = 0.01;
constexpr double WEIGHTING_HIGHPASS_HZ = 60.0;
constexpr double WEIGHTING_SHELF_HZ = 1500.0;
constexpr double WEIGHTING_SHELF_DB = 4.0;
// e^-7 is about -60 dB.
constexpr double SIXTY_DB_TIME_CONSTANTS = 7.0;
constexpr double BELL_ATTACK_SECONDS = 0.002;
// A click of the crackle is this many times louder than the noise floor.
constexpr double CRACKLE_CLICK_GAIN = 8.0;
// Brown noise: leaky integration of white noise.
constexpr double BROWN_LEAK = 0.995;
constexpr double BROWN_GAIN = 8.0;

// Never shortens the buffer, so layers may overlap and be added in any order; new samples start
// silent.
void Grow(Mono& out, int samples) {
    if (static_cast<int>(out.size()) < samples) out.resize(samples, 0.0f);
}

// Exponential sweep from a to b as x runs from 0 to 1 (b = 0: stays at a).
class Sweep {
public:
    Sweep(double from, double to) : from_(from), octaves_(to > 0 && from > 0 ? Log2(to / from) : 0.0) {}
    // Equal steps of x give equal musical intervals. From 8000 to 1000 is -3 octaves, so x = 0.5
    // gives 8000 * 2^-1.5, about 2828. Past x = 1 the end value holds, which covers release tails.
    double At(double x) const { return octaves_ == 0.0 ? from_ : from_ * Exp2(octaves_ * std::min(x, 1.0)); }

private:
    double from_, octaves_;
};

double Peak(const Mono& samples) {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

// Cuts the inaudible end of a decaying tail, keeping room for the fade.
void TrimTail(Mono& out) {
    // The floor is relative to the peak, about 0.0032 of it. In a silent buffer it is 0, no sample
    // lies below it, and nothing is cut.
    const double floor = Peak(out) * DbToGain(TAIL_FLOOR_DB);
    size_t last = out.size();
    while (last > 0 && std::fabs(out[last - 1]) < floor) --last;
    out.resize(std::min(out.size(), last + Samples(FADE_OUT_SECONDS)));
}

}  // namespace

void Add(Mono& out, const Tone& tone) {
    const int first = Samples(tone.start), gate = Samples(tone.length);
    // The envelope's tail sounds after the gate closes, so the layer is longer than tone.length.
    const int total = gate + Envelope::Tail(tone.env);
    Grow(out, first + total);
    Envelope env(tone.env, gate);
    Osc osc, twin(TWIN_PHASE);
    Svf filter;
    const int glideSamples = std::max(1, Samples(tone.glideTime > 0 ? tone.glideTime : tone.length));
    // The glide multiplies the pitch by a fixed ratio per sample. From 440 to 880 Hz over 100
    // samples the ratio is 2^(1/100), and after 100 steps the pitch stays at 880. The minimum of
    // one sample above keeps this division valid.
    const double glideStep = tone.hzEnd > 0 ? Exp2(Log2(tone.hzEnd / tone.hz) / glideSamples) : 1.0;
    const double filterTime = tone.lowpassTime > 0 ? tone.lowpassTime : tone.length;
    const Sweep cutoff(tone.lowpass, tone.lowpassEnd);
    const double twinRatio = Exp2(tone.detuneCents / CENTS_PER_OCTAVE);
    double hz = tone.hz, vibrato = 1.0;
    for (int i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Index 0 passes this test, so the filter is set before its first sample; between updates
        // the cutoff and vibrato hold their values.
        if (i % CONTROL_INTERVAL == 0) {
            if (tone.vibratoHz > 0 && t >= tone.vibratoDelay) {
                const double wobble = SinCycle(tone.vibratoHz * (t - tone.vibratoDelay));
                vibrato = Exp2(tone.vibratoCents / CENTS_PER_OCTAVE * wobble);
            }
            if (tone.lowpass > 0) filter.Set(cutoff.At(t / filterTime), tone.resonance);
        }
        double v = osc.Next(tone.wave, hz * vibrato, tone.duty);
        // Halving the sum keeps the pair within the range of a single oscillator.
        if (tone.detuneCents > 0) v = 0.5 * (v + twin.Next(tone.wave, hz * vibrato * twinRatio, tone.duty));
        if (tone.lowpass > 0) v = filter.Low(v);
        // The gain swings between 1 - tremoloDepth and 1: a depth of 0.4 gives 0.6 to 1, never a
        // boost.
        if (tone.tremoloHz > 0) v *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 + SinCycle(tone.tremoloHz * t));
        out[first + i] += static_cast<float>(v * env.Next() * tone.gain);
        if (i < glideSamples) hz *= glideStep;
    }
}

void Add(Mono& out, const Noise& noise, Rng& rng) {
    const int first = Samples(noise.start), gate = Samples(noise.length);
    const int total = gate + Envelope::Tail(noise.env);
    Grow(out, first + total);
    Envelope env(noise.env, gate);
    Svf low, high;
    if (noise.highpass > 0) high.Set(noise.highpass, 0.707);
    // Each random value is repeated for this many samples, which coarsens the noise: at 44100
    // samples per second, a holdHz of 4410 gives 10. At least 1 is needed for the modulo below.
    const int hold = noise.holdHz > 0 ? std::max(1, static_cast<int>(SAMPLE_RATE / noise.holdHz)) : 1;
    const Sweep cutoff(noise.lowpass, noise.lowpassEnd);
    double value = 0.0, brown = 0.0;
    for (int i = 0; i < total; ++i) {
        if (i % hold == 0) {
            value = rng.Bipolar();
            if (noise.brown) {
                // The integrator moves once per held value, not once per sample, so a longer hold
                // also slows the brown noise.
                brown = BROWN_LEAK * brown + (1.0 - BROWN_LEAK) * value;
                value = brown * BROWN_GAIN;
            }
        }
        double v = value;
        if (noise.lowpass > 0) {
            if (i % CONTROL_INTERVAL == 0)
                low.Set(cutoff.At(static_cast<double>(i) / gate), noise.resonance);
            v = low.Low(v);
        }
        if (noise.highpass > 0) v = high.High(v);
        out[first + i] += static_cast<float>(v * env.Next() * noise.gain);
    }
}

void Add(Mono& out, const Bell& bell) {
    // The amplitude falls to 1/e in each bell.decay seconds, so a decay of 0.5 s renders 3.5 s.
    const int first = Samples(bell.start), total = Samples(bell.decay * SIXTY_DB_TIME_CONSTANTS);
    Grow(out, first + total);
    const double attack = BELL_ATTACK_SECONDS * SAMPLE_RATE;
    const double indexFade = Exp(-1.0 / (bell.indexDecay * SAMPLE_RATE));
    const double fade = Exp(-1.0 / (bell.decay * SAMPLE_RATE));
    // Phases here count whole cycles, so the modulation index is converted from radians. It fades
    // separately from the amplitude, letting the bright overtones go at their own rate while the
    // fundamental rings.
    double carrier = 0.0, modulator = 0.0, index = bell.index / TWO_PI, amp = bell.gain;
    for (int i = 0; i < total; ++i) {
        const double mod = index * SinCycle(modulator);
        out[first + i] += static_cast<float>(SinCycle(carrier + mod) * amp * std::min(1.0, i / attack));
        carrier += bell.hz / SAMPLE_RATE;
        modulator += bell.hz * bell.ratio / SAMPLE_RATE;
        index *= indexFade;
        amp *= fade;
    }
}

void Add(Mono& out, const Crackle& crackle, Rng& rng) {
    const int first = Samples(crackle.start), total = Samples(crackle.length);
    Grow(out, first + total);
    Svf band;
    band.Set(crackle.hz, 2.0);
    const double thinning = Exp(-1.0 / (crackle.decay * SAMPLE_RATE));
    double density = 1.0;
    for (int i = 0; i < total; ++i) {
        // Chance of a click in this one sample: 441 per second at 44100 samples per second is 1%
        // at the start, thinning out as density decays. Clicks also weaken with density, towards
        // half their initial strength.
        const bool click = rng.Unit() < crackle.perSecond * density / SAMPLE_RATE;
        const double impulse = click ? rng.Bipolar() * (0.5 + 0.5 * density) * CRACKLE_CLICK_GAIN : 0.0;
        out[first + i] += static_cast<float>(band.Band(impulse) * crackle.gain);
        density *= thinning;
    }
}

void Saturate(Mono& out, double drive) {
    // Scaled so that an input of 1 comes out as 1 again. With drive 2, 0.5 becomes 0.762 / 0.964 =
    // 0.79, so quiet parts gain most. The drive must not be 0.
    const double norm = 1.0 / Tanh(drive);
    for (float& s : out) s = static_cast<float>(Tanh(s * drive) * norm);
}

// Returns the weighted RMS of the loudest window as a linear value, not in dB. Taking the loudest
// window keeps a long quiet tail from lowering the result. A sound shorter than the window is
// measured whole, and an empty one gives 0.
double Loudness(const Mono& samples) {
    Svf highpass;
    highpass.Set(WEIGHTING_HIGHPASS_HZ, 0.5);
    OnePole shelf;
    shelf.Set(WEIGHTING_SHELF_HZ);
    // Only the part above the shelf frequency is added again: 4 dB is a gain of 1.585, so 0.585 of
    // it goes on top.
    const double shelfGain = DbToGain(WEIGHTING_SHELF_DB) - 1.0;
    std::vector<double> squares(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double hp = highpass.High(samples[i]);
        const double w = hp + shelfGain * shelf.High(hp);
        squares[i] = w * w;
    }
    const size_t n = squares.size();
    const size_t window = std::min(n, static_cast<size_t>(Samples(LOUDNESS_WINDOW_SECONDS)));
    const size_t hop = static_cast<size_t>(Samples(LOUDNESS_HOP_SECONDS));
    double loudest = 0.0;
    for (size_t at = 0; window > 0 && at + window <= n; at += hop) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i) sum += squares[i];
        loudest = std::max(loudest, sum / window);
    }
    return std::sqrt(loudest);
}

// The order matters: an offset would distort the peak that trimming relies on, trimming after the
// fade would cut the fade off, and the levels must be measured on the final shape.
void Finish(Mono& out, double levelDb) {
    OnePole dc;
    dc.Set(DC_BLOCK_HZ);
    for (float& s : out) s = static_cast<float>(dc.High(s));
    TrimTail(out);
    FadeEnds(out, FADE_IN_SECONDS, FADE_OUT_SECONDS);
    const double peak = Peak(out);
    const double loudness = Loudness(out);
    // Silence has no level to scale and would divide by zero below.
    if (peak <= 0.0 || loudness <= 0.0) return;
    // The smaller gain wins. At levelDb 0, loudness 0.05 asks for 0.178 / 0.05 = 3.56, but a peak
    // of 0.4 allows only 0.891 / 0.4 = 2.23, so this sound ends below the target.
    const double gain = std::min(DbToGain(TARGET_LOUDNESS_DB + levelDb) / loudness, DbToGain(PEAK_CEILING_DB) / peak);
    for (float& s : out) s = static_cast<float>(s * gain);
}

}  // namespace synth
