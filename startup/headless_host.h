// The program's host without a window system, for programs that drive the
// game themselves: the tests, the simulator, the benchmarks and the fuzz
// targets. It sets up what the entry point sets up (the platform, the host
// object, every module's globals), on the headless platform whose clock moves
// only when told, and undoes it on destruction; no sound output is touched,
// and finished rounds write no replay files (a test of the files turns
// bb_Fuzebrix_KeepReplays back on).
#pragma once
#include "host/headless_platform.h"
#include "startup/startup.h"

class HeadlessHost : public BBGrelmGame {
public:
    static const double TICK_SECONDS;  // one update of the game
    static constexpr int FIRST_WIDTH = 640;
    static constexpr int FIRST_HEIGHT = 480;

    HeadlessPlatform platform;

    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Opens the first window at the given size and starts the game (the
    // application must have registered).
    void Start(int width = FIRST_WIDTH, int height = FIRST_HEIGHT);
    // Advances the clock by one tick and runs one update, n times.
    void Tick(int n = 1);
    void Render() { RenderGame(); }
};
