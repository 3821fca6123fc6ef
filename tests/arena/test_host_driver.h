// Runs the simulator's rounds on a test's headless host.
#pragma once
#include "tests/support/test_host.h"
#include "tools/sim/round_sim.h"

class TestHostDriver : public SimDriver {
public:
    explicit TestHostDriver(TestHost& host) : host_(host) {}
    void SetClock(double seconds) override { host_.platform.SetTime(seconds); }
    void Tick() override { host_.Tick(); }

private:
    TestHost& host_;
};
