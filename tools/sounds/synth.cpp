/*
 * Supplies the maths and the signal building blocks for the instruments. Sin, Exp2 and Log2 are
 * computed from series, and the tangent, decibel, pitch and filter formulas are built on them. The
 * oscillator, filters and envelope keep state between calls and produce one sample per call, so
 * each sounding voice needs its own. Filter coefficients come from Set, which has to precede the
 * samples they apply to.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double LN2 = 0.69314718055994530942;
constexpr double LOG2_E = 1.44269504088896340736;
constexpr double LOG2_OF_10 = 3.32192809488736234787;
constexpr double HALF_PI = 0.5 * PI;
// Exp2 is clamped to this exponent range (far beyond any audible use).
constexpr double EXP_LIMIT = 1000.0;
// Highest filter frequency, as a fraction of the sample rate.
constexpr double MAX_FILTER_FRACTION = 0.45;
constexpr double MIN_FILTER_HZ = 10.0;

// Taylor series of sin on [-pi/2, pi/2]; the error stays below 1e-11.
double SinQuadrant(double r) {
    const double r2 = r * r;
    double term = r, sum = r;
    for (int n = 3; n <= 17; n += 2) {
        // Each term follows from the one before: r, then -r^3/6, then r^5/120, up to r^17.
        term *= -r2 / ((n - 1) * n);
        sum += term;
    }
    return sum;
}

// Taylor coefficients of 2^f = e^(f ln 2): (ln 2)^n / n!.
constexpr int EXP_TERMS = 14;
struct ExpCoefficients {
    double c[EXP_TERMS + 1];
    constexpr ExpCoefficients() : c() {
        c[0] = 1.0;
        // Each coefficient extends the last by ln 2 / n, so no separate power or factorial is
        // needed.
        for (int n = 1; n <= EXP_TERMS; ++n) c[n] = c[n - 1] * LN2 / n;
    }
};
constexpr ExpCoefficients EXP2_SERIES;

// 2^f for f in [0, 1) by Horner's rule; the error stays below 1e-12.
double Exp2Fraction(double f) {
    double sum = EXP2_SERIES.c[EXP_TERMS];
    for (int n = EXP_TERMS - 1; n >= 0; --n) sum = sum * f + EXP2_SERIES.c[n];
    return sum;
}

constexpr int SINE_TABLE_SIZE = 4096;

// One cycle of sine plus a guard entry for the interpolation.
struct SineTable {
    double value[SINE_TABLE_SIZE + 1];
    SineTable() {
        for (int i = 0; i <= SINE_TABLE_SIZE; ++i) value[i] = Sin(TWO_PI * i / SINE_TABLE_SIZE);
    }
};

// Smooths a waveform's jump at phase 0 over one sample on either side. The correction runs from 0
// up to 1 just before the wrap, then from -1 back to 0 after it; t is the phase in [0, 1) and dt
// its step per sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Sin(double x) {
    // Brings x into one cycle around 0, then mirrors the outer quarters inward, as sin(pi - r) =
    // sin(r): 3pi/4 becomes pi/4. The series is accurate only in that inner half.
    double r = x - TWO_PI * std::floor(x / TWO_PI + 0.5);
    if (r > HALF_PI) r = PI - r;
    if (r < -HALF_PI) r = -PI - r;
    return SinQuadrant(r);
}

double SinCycle(double cycles) {
    // Built on first use; C++ runs this initialisation once even if several threads arrive
    // together.
    static const SineTable table;
    // Subtracting the floor also handles negative phases: -0.25 becomes 0.75, table position 3072.
    const double position = (cycles - std::floor(cycles)) * SINE_TABLE_SIZE;
    const int index = static_cast<int>(position);
    const double fraction = position - index;
    return table.value[index] + fraction * (table.value[index + 1] - table.value[index]);
}

double Cos(double x) { return Sin(x + HALF_PI); }

double Tan(double x) { return Sin(x) / Cos(x); }

double Exp2(double x) {
    x = std::clamp(x, -EXP_LIMIT, EXP_LIMIT);
    // floor keeps the fraction in [0, 1) for negative x too: -1.25 splits into -2 and 0.75. ldexp
    // then applies the whole part as a power of two.
    const double whole = std::floor(x);
    return std::ldexp(Exp2Fraction(x - whole), static_cast<int>(whole));
}

double Log2(double x) {
    // x = m * 2^e with m in [0.5, 1); ln m = 2 atanh((m - 1) / (m + 1)).
    int exponent = 0;
    // x has to be positive. For 8 this gives m = 0.5 and exponent 4, and the series adds log2(0.5)
    // = -1 to reach 3.
    const double m = std::frexp(x, &exponent);
    const double z = (m - 1.0) / (m + 1.0), z2 = z * z;
    double term = z, sum = 0.0;
    for (int n = 1; n <= 41; n += 2) {
        sum += term / n;
        term *= z2;
    }
    return exponent + 2.0 * sum * LOG2_E;
}

double Exp(double x) { return Exp2(x * LOG2_E); }

double Tanh(double x) {
    // Using |x| keeps the exponent at or below 0, so e stays within 0 to 1 and large inputs settle
    // at 1 or -1.
    const double e = Exp(-2.0 * std::fabs(x));
    const double t = (1.0 - e) / (1.0 + e);
    return x < 0 ? -t : t;
}

// Amplitude decibels, 10^(db/20): 20 dB is a factor of 10.
double DbToGain(double db) { return Exp2(db * LOG2_OF_10 / 20.0); }

// Note 69 is 440 Hz and every 12 semitones double it, so 81 gives 880.
double NoteHz(double midiNote) { return 440.0 * Exp2((midiNote - 69.0) / 12.0); }

int Samples(double seconds) { return static_cast<int>(seconds * SAMPLE_RATE + 0.5); }

// Scrambles the seed and drops the first output, so neighbouring seeds do not begin with similar
// states. The 64-bit arithmetic relies on unsigned wrap-around.
Rng::Rng(uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) { Next(); }

// A PCG generator: the state advances linearly, and the output is mixed from the old state and
// rotated by its top 5 bits.
uint32_t Rng::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift of 32 into 0 when rot is 0, since shifting a 32-bit value by 32 is
    // undefined.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

// Keeps the upper 24 bits and divides by 2^24, so the result can be 0 but never reaches 1.
double Rng::Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }

double Rng::Bipolar() { return 2.0 * Unit() - 1.0; }

double Osc::Next(Wave wave, double hz, double duty) {
    // The cap at half a cycle per sample lets a single subtraction wrap the phase and keeps
    // PolyBlep's two regions from overlapping.
    const double dt = std::min(hz / SAMPLE_RATE, 0.5);
    const double t = phase_;
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    switch (wave) {
    case Wave::Sine:
        return SinCycle(t);
    case Wave::Triangle:
        // Runs from 1 down to -1 at mid-cycle and back, without a jump, so it needs no PolyBlep.
        return 4.0 * std::fabs(t - 0.5) - 1.0;
    case Wave::Saw:
        return 2.0 * t - 1.0 - PolyBlep(t, dt);
    case Wave::Square:
        duty = 0.5;
        [[fallthrough]];
    case Wave::Pulse: {
        // The phase counted from the falling edge, so that this second jump gets its own
        // correction. With duty 0.25 and t = 0.1 it is 0.85.
        double falling = t - duty;
        if (falling < 0) falling += 1.0;
        return (t < duty ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(falling, dt);
    }
    }
    return 0.0;
}

void Svf::Set(double hz, double q) {
    // The upper limit stays below half the sample rate, where the tangent grows without bound.
    hz = std::clamp(hz, MIN_FILTER_HZ, MAX_FILTER_FRACTION * SAMPLE_RATE);
    g_ = Tan(PI * hz / SAMPLE_RATE);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::Process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both states are updated only after v1 and v2 have been computed from the old ones. The
    // result holds the low, band and high outputs in that order.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void OnePole::Set(double hz) {
    hz = std::clamp(hz, MIN_FILTER_HZ, MAX_FILTER_FRACTION * SAMPLE_RATE);
    a_ = 1.0 - Exp(-TWO_PI * hz / SAMPLE_RATE);
}

double OnePole::Low(double x) {
    // Moves the state a fixed fraction of the way to the input. Subtracting the result from the
    // input gives a high-pass, as the sequencer does to remove DC.
    z_ += a_ * (x - z_);
    return z_;
}

// The attack lasts at least one sample because Next divides by it. A release of 0 gives a
// multiplier of 0, which silences the note as soon as the gate ends.
Envelope::Envelope(const Adsr& adsr, int gateSamples)
    : attackSamples_(std::max(1, Samples(adsr.attack))),
      gate_(gateSamples),
      sustain_(adsr.sustain),
      decayMul_(adsr.decay > 0 ? Exp(-1.0 / (adsr.decay * SAMPLE_RATE)) : 0.0),
      releaseMul_(adsr.release > 0 ? Exp(-1.0 / (adsr.release * SAMPLE_RATE)) : 0.0) {}

double Envelope::Next() {
    const int n = n_++;
    // The gate is tested first, so a note shorter than its attack fades from the level it had
    // reached, without a jump.
    if (n >= gate_) {
        level_ *= releaseMul_;
    } else if (n < attackSamples_) {
        level_ = static_cast<double>(n) / attackSamples_;
    } else {
        level_ = sustain_ + (1.0 - sustain_) * decayPart_;
        decayPart_ *= decayMul_;
    }
    return level_;
}

// The number of samples to render after the gate: a release of 0.1 s needs 0.7 s, and a release of
// 0 still gives 1.
int Envelope::Tail(const Adsr& adsr) {
    // e^-7 is about -60 dB.
    return Samples(adsr.release * 7.0) + 1;
}

void FadeEnds(Mono& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const int n = static_cast<int>(buffer.size());
    // A fade longer than the buffer is cut to its length. A zero-length fade skips its loop and so
    // never divides by zero.
    const int in = std::min(n, Samples(fadeInSeconds));
    const int out = std::min(n, Samples(fadeOutSeconds));
    for (int i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) buffer[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace synth
