/*
 * Turns a mono send into stereo echo or reverb, one sample per call. Both effects keep their past
 * in circular buffers: a slot is read, overwritten, and comes round again after as many calls as
 * the buffer is long. Samples must therefore be passed in order, with one object per mix.
 */
#include "tools/sounds/bus_effects.h"

namespace synth {
namespace {

constexpr double ECHO_DARKEN_HZ = 3500.0;
// Comb and allpass lengths in samples at 44.1 kHz; the right side is longer
// by STEREO_SPREAD so the two sides decorrelate.
constexpr int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int ALLPASS_LENGTHS[] = {556, 441, 341};
constexpr int STEREO_SPREAD = 23;
constexpr int SIDES = 2;
constexpr double COMB_FEEDBACK = 0.8;
constexpr double COMB_DAMPING = 0.3;
constexpr double ALLPASS_FEEDBACK = 0.5;
constexpr double COMB_COUNT = sizeof COMB_LENGTHS / sizeof COMB_LENGTHS[0];

}  // namespace

PingPongDelay::PingPongDelay(int delaySamples, double feedback)
    : left_(delaySamples, 0.0), right_(delaySamples, 0.0), feedback_(feedback) {
    darken_.Set(ECHO_DARKEN_HZ);
}

Stereo PingPongDelay::Process(double in) {
    const double outLeft = left_[at_], outRight = right_[at_];
    // Input enters only the left line, and the right line repeats what the left one gave out. With
    // a delay of 100 and feedback 0.5, an impulse is heard left at 100, right at 200 and left
    // again at 300, halved and filtered once more.
    left_[at_] = darken_.Low(in + feedback_ * outRight);
    right_[at_] = outLeft;
    if (++at_ == left_.size()) at_ = 0;
    return {outLeft, outRight};
}

Reverb::Reverb() {
    for (int side = 0; side < SIDES; ++side) {
        for (int length : COMB_LENGTHS)
            combs_[side].push_back({std::vector<double>(length + side * STEREO_SPREAD, 0.0)});
        for (int length : ALLPASS_LENGTHS)
            allpasses_[side].push_back({std::vector<double>(length + side * STEREO_SPREAD, 0.0)});
    }
}

// A low-passed copy of the output is fed back, so high frequencies die away sooner. An impulse of
// 1 returns as 1, then as 0.7 * 0.8 = 0.56 one round later.
double Reverb::Run(Comb& comb, double in) {
    const double out = comb.buffer[comb.at];
    comb.store = out * (1.0 - COMB_DAMPING) + comb.store * COMB_DAMPING;
    comb.buffer[comb.at] = in + comb.store * COMB_FEEDBACK;
    if (++comb.at == comb.buffer.size()) comb.at = 0;
    return out;
}

double Reverb::Run(Allpass& allpass, double in) {
    const double stored = allpass.buffer[allpass.at];
    allpass.buffer[allpass.at] = in + stored * ALLPASS_FEEDBACK;
    if (++allpass.at == allpass.buffer.size()) allpass.at = 0;
    return stored - in;
}

Stereo Reverb::Process(double in) {
    double out[SIDES];
    for (int side = 0; side < SIDES; ++side) {
        double sum = 0.0;
        for (Comb& comb : combs_[side]) sum += Run(comb, in);
        sum /= COMB_COUNT;
        for (Allpass& allpass : allpasses_[side]) sum = Run(allpass, sum);
        out[side] = sum;
    }
    return {out[0], out[1]};
}

}  // namespace synth
