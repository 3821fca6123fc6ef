/*
 * Gathers the lengths of updates, renders and gaps between presented frames into histograms of
 * fixed bins, and prints their percentiles and maxima. A frame's updates and render are noted
 * first; Presented then files them with the interval that the frame ends and clears them, so it
 * has to come last. Restart sets the points from which Print measures elapsed and processor time.
 * The signal handler only raises a flag, which RestartIfAsked acts on later.
 */
#include "host/frame_stats.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double MS_PER_SECOND = 1000.0;
constexpr double US_PER_SECOND = 1e6;
const char* const FRAME_STATS_OPTION = "--frame-stats";
const char* const FRAME_STATS_VARIABLE = "FUZEBRIX_FRAME_STATS";
const double REPORTED_PERCENTILES[] = {0.5, 0.9, 0.99};
const char* const MEASURE_NAMES[MEASURES] = {"frame interval", "update", "render"};

volatile std::sig_atomic_t g_restartAsked = 0;

void AskRestart(int) { g_restartAsked = 1; }

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / US_PER_SECOND; }

}  // namespace

bbFrameStats& bbTheFrameStats() {
    static bbFrameStats stats;
    return stats;
}

double bbProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

void bbFrameStats::Configure(int argc, char** argv) {
    // The variable counts as set whatever its value, so an empty one or "0" also switches the
    // statistics on.
    bool wanted = std::getenv(FRAME_STATS_VARIABLE) != nullptr;
    for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], FRAME_STATS_OPTION) == 0;
    if (wanted) Enable();
}

void bbFrameStats::Enable() {
    m_Enabled = true;
    std::signal(SIGUSR1, AskRestart);
}

void bbFrameStats::Restart(double seconds) {
    m_Frames = m_SlowIntervals = 0;
    m_FrameUpdates = 0;
    m_FrameUpdateMs = m_FrameRenderMs = 0;
    // Negative means that no frame has been presented yet: the first one after a restart gives no
    // interval, so N frames give N - 1.
    m_LastPresent = -1;
    for (int m = 0; m < MEASURES; ++m) {
        m_Max[m] = 0;
        m_Count[m] = 0;
        std::memset(m_Bins[m], 0, sizeof m_Bins[m]);
    }
    m_Start = seconds;
    m_CpuStart = bbProcessCpuSeconds();
}

void bbFrameStats::RestartIfAsked(double seconds) {
    if (!g_restartAsked) return;
    // Cleared before the restart, so that a signal arriving during it asks for another.
    g_restartAsked = 0;
    Restart(seconds);
}

void bbFrameStats::Update(double ms) {
    if (!m_Enabled) return;
    Add(MEASURE_UPDATE, ms);
    ++m_FrameUpdates;
    m_FrameUpdateMs += ms;
}

void bbFrameStats::Render(double ms) {
    if (!m_Enabled) return;
    Add(MEASURE_RENDER, ms);
    m_FrameRenderMs = ms;
}

void bbFrameStats::Add(FrameMeasure measure, double ms) {
    if (!m_Enabled) return;
    // For example 16.67 ms / 0.05 gives 333.4, so bin 333; 600 ms would give 12000 and goes into
    // the last bin, 9999, while m_Max keeps the exact time.
    int bin = int(ms / FRAME_STATS_BIN_MS);
    if (bin < 0) bin = 0;
    if (bin >= FRAME_STATS_BINS) bin = FRAME_STATS_BINS - 1;
    ++m_Bins[measure][bin];
    ++m_Count[measure];
    if (ms > m_Max[measure]) m_Max[measure] = ms;
}

void bbFrameStats::Presented(double seconds) {
    if (!m_Enabled) return;
    ++m_Frames;
    if (m_LastPresent >= 0) {
        const double ms = (seconds - m_LastPresent) * MS_PER_SECOND;
        Add(MEASURE_INTERVAL, ms);
        if (ms > FRAME_STATS_SLOW_INTERVAL_MS) {
            if (m_SlowIntervals < FRAME_STATS_SLOW_LISTED) {
                m_Slow[m_SlowIntervals] = SlowFrame{seconds - m_Start, ms, m_FrameUpdateMs, m_FrameRenderMs,
                                                    m_FrameUpdates};
            }
            ++m_SlowIntervals;
        }
    }
    m_LastPresent = seconds;
    m_FrameUpdates = 0;
    m_FrameUpdateMs = m_FrameRenderMs = 0;
}

double bbFrameStats::Percentile(FrameMeasure measure, double fraction) const {
    const int64_t total = m_Count[measure];
    if (total == 0) return 0;
    // The sample sought has this index, counted from 0 in rising order: with 10 samples and 0.5 it
    // is 5, the sixth smallest. The result is the upper edge of its bin, so a sample of 16.67 ms
    // gives 16.70, which can exceed the printed maximum.
    const int64_t wanted = int64_t(fraction * double(total));
    int64_t seen = 0;
    for (int bin = 0; bin < FRAME_STATS_BINS; ++bin) {
        seen += m_Bins[measure][bin];
        if (seen > wanted) return (bin + 1) * FRAME_STATS_BIN_MS;
    }
    // Reached for a fraction of 1, where wanted equals total and seen cannot pass it.
    return FRAME_STATS_BINS * FRAME_STATS_BIN_MS;
}

void bbFrameStats::Print(FILE* out, double seconds) const {
    if (!m_Enabled) return;
    const double elapsed = seconds - m_Start;
    const double cpuMs = (bbProcessCpuSeconds() - m_CpuStart) * MS_PER_SECOND;
    std::fprintf(out, "frame stats: %d frames presented in %.2f s (%.2f per second)\n", m_Frames, elapsed,
                 elapsed > 0 ? m_Frames / elapsed : 0.0);
    std::fprintf(out, "frame stats: processor time per frame, all threads: %.2f ms\n",
                 m_Frames > 0 ? cpuMs / m_Frames : 0.0);
    for (int m = 0; m < MEASURES; ++m) {
        const FrameMeasure measure = FrameMeasure(m);
        std::fprintf(out, "frame stats: %s ms:", MEASURE_NAMES[m]);
        for (double p : REPORTED_PERCENTILES) std::fprintf(out, " p%g %.2f", p * 100, Percentile(measure, p));
        std::fprintf(out, " max %.2f\n", Max(measure));
    }
    std::fprintf(out, "frame stats: intervals over %.1f ms: %d\n", FRAME_STATS_SLOW_INTERVAL_MS, m_SlowIntervals);
    for (int i = 0; i < m_SlowIntervals && i < FRAME_STATS_SLOW_LISTED; ++i) {
        const SlowFrame& f = m_Slow[i];
        std::fprintf(out, "frame stats: slow interval %.2f ms at %.2f s: %d updates %.2f ms, render %.2f ms\n",
                     f.interval, f.at, f.updates, f.updateMs, f.renderMs);
    }
    std::fflush(out);
}
