// The simulator's host: the headless host, whose clock moves one tick per
// update, with the game's asset loading run to the end at the start. No
// window system, no sound output.
#pragma once
#include "startup/headless_host.h"
#include "tools/sim/round_sim.h"

class SimHost : public HeadlessHost, public SimDriver {
public:
    // Opens the headless window, starts the game and lets its asset loading
    // run to the end.
    void Start();
    void SetClock(double seconds) override { platform.SetTime(seconds); }
    void Tick() override { HeadlessHost::Tick(); }
};
