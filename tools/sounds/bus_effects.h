// Effects shared by a whole mix: a ping-pong echo and a small room reverb.
// Both take a mono send and return a stereo pair.
#pragma once
#include <cstddef>
#include <vector>

#include "tools/sounds/synth.h"

namespace synth {

struct Stereo {
    double left, right;
};

// Echoes alternate left and right, each darker and quieter than the last.
class PingPongDelay {
public:
    PingPongDelay(int delaySamples, double feedback);
    Stereo Process(double in);

private:
    std::vector<double> left_, right_;
    size_t at_ = 0;
    double feedback_;
    OnePole darken_;
};

// Parallel damped combs into allpass diffusers, slightly different per side.
class Reverb {
public:
    Reverb();
    Stereo Process(double in);

private:
    struct Comb {
        std::vector<double> buffer;
        size_t at = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<double> buffer;
        size_t at = 0;
    };
    static double Run(Comb& comb, double in);
    static double Run(Allpass& allpass, double in);
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
};

}  // namespace synth
