// The simulator's host: the real framework and game object on the headless
// platform, with a clock that moves one tick per update. No window system, no
// sound output.
#pragma once
#include "host/headless_platform.h"
#include "startup/startup.h"
#include "tools/sim/round_sim.h"

class SimHost : public BBGrelmGame, public SimDriver {
public:
    HeadlessPlatform platform;

    SimHost();
    ~SimHost() override;
    // Opens the headless window, starts the game and lets its asset loading
    // run to the end.
    void Start();
    void SetClock(double seconds) override { platform.SetTime(seconds); }
    void Tick() override;
};
