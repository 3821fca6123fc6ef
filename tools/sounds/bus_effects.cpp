#include "tools/sounds/bus_effects.h"

namespace synth {
namespace {

constexpr double kEchoDarkenHz = 3500.0;
// Comb and allpass lengths in samples at 44.1 kHz; the right side is longer
// by kStereoSpread so the two sides decorrelate.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllpassLengths[] = {556, 441, 341};
constexpr int kStereoSpread = 23;
constexpr int kSides = 2;
constexpr double kCombFeedback = 0.8;
constexpr double kCombDamping = 0.3;
constexpr double kAllpassFeedback = 0.5;
constexpr double kCombCount = sizeof kCombLengths / sizeof kCombLengths[0];

}  // namespace

PingPongDelay::PingPongDelay(int delaySamples, double feedback)
    : left_(delaySamples, 0.0), right_(delaySamples, 0.0), feedback_(feedback) {
    darken_.Set(kEchoDarkenHz);
}

Stereo PingPongDelay::Process(double in) {
    const double outLeft = left_[at_], outRight = right_[at_];
    left_[at_] = darken_.Low(in + feedback_ * outRight);
    right_[at_] = outLeft;
    if (++at_ == left_.size()) at_ = 0;
    return {outLeft, outRight};
}

Reverb::Reverb() {
    for (int side = 0; side < kSides; ++side) {
        for (int length : kCombLengths) combs_[side].push_back({std::vector<double>(length + side * kStereoSpread, 0.0)});
        for (int length : kAllpassLengths)
            allpasses_[side].push_back({std::vector<double>(length + side * kStereoSpread, 0.0)});
    }
}

double Reverb::Run(Comb& comb, double in) {
    const double out = comb.buffer[comb.at];
    comb.store = out * (1.0 - kCombDamping) + comb.store * kCombDamping;
    comb.buffer[comb.at] = in + comb.store * kCombFeedback;
    if (++comb.at == comb.buffer.size()) comb.at = 0;
    return out;
}

double Reverb::Run(Allpass& allpass, double in) {
    const double stored = allpass.buffer[allpass.at];
    allpass.buffer[allpass.at] = in + stored * kAllpassFeedback;
    if (++allpass.at == allpass.buffer.size()) allpass.at = 0;
    return stored - in;
}

Stereo Reverb::Process(double in) {
    double out[kSides];
    for (int side = 0; side < kSides; ++side) {
        double sum = 0.0;
        for (Comb& comb : combs_[side]) sum += Run(comb, in);
        sum /= kCombCount;
        for (Allpass& allpass : allpasses_[side]) sum = Run(allpass, sum);
        out[side] = sum;
    }
    return {out[0], out[1]};
}

}  // namespace synth
