// Frame statistics of the main loop, kept when the program is started with
// --frame-stats or with FUZEBRIX_FRAME_STATS set, and printed on standard
// output when it ends: the frames presented, the processor time per frame of
// the whole process (all threads, the OpenGL driver's among them), and the
// percentiles and maximum of the intervals between presented frames and of
// the update and render times. SIGUSR1 starts the count afresh (a benchmark
// sends it once the part it measures begins). The first slow intervals are
// listed with when they came and what the frame before them spent, to tell
// a long render from a run of updates or a wait outside the loop.
#pragma once
#include <cstdint>
#include <cstdio>

// Times are kept in histograms of fixed bins, so that a run of any length
// costs no memory beyond them; a time beyond the last bin counts in it.
constexpr double FRAME_STATS_BIN_MS = 0.05;
constexpr int FRAME_STATS_BINS = 10000;  // up to 500 ms
constexpr double FRAME_STATS_SLOW_INTERVAL_MS = 33.3;  // two frames at 60 per second
constexpr int FRAME_STATS_SLOW_LISTED = 16;             // slow intervals listed one by one

enum FrameMeasure { MEASURE_INTERVAL, MEASURE_UPDATE, MEASURE_RENDER, MEASURES };

class bbFrameStats {
public:
    // Switches the statistics on when the command line or the environment
    // asks for them.
    void Configure(int argc, char** argv);
    bool Enabled() const { return m_Enabled; }
    void Enable();

    void Update(double ms);
    void Render(double ms);
    // A frame went to the window at `seconds` (the loop's clock).
    void Presented(double seconds);
    // Starts the count afresh when asked to (SIGUSR1), before the next frame.
    void RestartIfAsked(double seconds);
    void Restart(double seconds);

    int Frames() const { return m_Frames; }
    // The time below which `fraction` of the samples lie, in milliseconds
    // (bin resolution); 0 without samples.
    double Percentile(FrameMeasure measure, double fraction) const;
    double Max(FrameMeasure measure) const { return m_Max[measure]; }
    int SlowIntervals() const { return m_SlowIntervals; }
    // Prints the report; nothing while disabled.
    void Print(FILE* out, double seconds) const;

private:
    void Add(FrameMeasure measure, double ms);

    // A slow interval: when it ended (seconds since counting began), its
    // length, and the updates and the render of the frame that ended it.
    struct SlowFrame {
        double at, interval, updateMs, renderMs;
        int updates;
    };

    bool m_Enabled = false;
    int m_Frames = 0;
    int m_SlowIntervals = 0;
    double m_Start = 0;
    double m_LastPresent = -1;
    double m_CpuStart = 0;  // process processor seconds when counting began
    double m_Max[MEASURES] = {};
    int64_t m_Count[MEASURES] = {};
    uint32_t m_Bins[MEASURES][FRAME_STATS_BINS] = {};
    // The frame being made: its updates so far and its render.
    int m_FrameUpdates = 0;
    double m_FrameUpdateMs = 0, m_FrameRenderMs = 0;
    SlowFrame m_Slow[FRAME_STATS_SLOW_LISTED] = {};
};

// The main loop's statistics.
bbFrameStats& bbTheFrameStats();
// Processor seconds of the whole process so far (user and system, every thread).
double bbProcessCpuSeconds();
