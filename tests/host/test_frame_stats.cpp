// The main loop's frame statistics: intervals between presented frames, the
// percentiles of each measure at the histogram's resolution, slow intervals,
// and a fresh count on request.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/frame_stats.h"

namespace {

// What Print writes, as a string (empty when it writes nothing).
std::string Report(const bbFrameStats& stats, double seconds) {
    // One byte less than the buffer is offered to the stream, so the last zero stays and the text
    // is always terminated.
    char buffer[8192] = {};
    FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
    if (!out) return "fmemopen failed";
    stats.Print(out, seconds);
    // Closing flushes the text into the buffer, so it has to happen before the buffer is read.
    std::fclose(out);
    return buffer;
}

class FrameStats : public ::testing::Test {
protected:
    bbFrameStats stats;
    // Counting is off until Enable is called; the restart at 0 then gives each test a known
    // starting time.
    void SetUp() override {
        stats.Enable();
        stats.Restart(0);
    }
    // Frames presented at these times (seconds).
    void Present(std::initializer_list<double> times) {
        for (double t : times) stats.Presented(t);
    }
};

TEST_F(FrameStats, IntervalsAreBetweenPresentedFrames) {
    Present({1.000, 1.016, 1.032, 1.100});  // 16, 16 and 68 ms
    EXPECT_EQ(stats.Frames(), 4);
    // A percentile is only as fine as one histogram bin; the extra hundredth allows for
    // floating-point error. Max is kept apart from the bins and is exact.
    EXPECT_NEAR(stats.Percentile(MEASURE_INTERVAL, 0.5), 16.0, FRAME_STATS_BIN_MS * 1.01);
    EXPECT_NEAR(stats.Max(MEASURE_INTERVAL), 68.0, 1e-9);
    EXPECT_EQ(stats.SlowIntervals(), 1);
}

TEST_F(FrameStats, PercentilesOfEachMeasure) {
    // The percentile picks the sample at that share of the count, from zero: 0.5 × 100 is index
    // 50, which holds 51, and 0.99 × 100 is index 99, which holds 100.
    for (int i = 1; i <= 100; ++i) stats.Render(double(i));  // 1..100 ms
    stats.Update(0.25);
    EXPECT_NEAR(stats.Percentile(MEASURE_RENDER, 0.5), 51.0, FRAME_STATS_BIN_MS * 1.01);
    EXPECT_NEAR(stats.Percentile(MEASURE_RENDER, 0.99), 100.0, FRAME_STATS_BIN_MS * 1.01);
    EXPECT_NEAR(stats.Percentile(MEASURE_UPDATE, 0.5), 0.25, FRAME_STATS_BIN_MS * 1.01);
    EXPECT_EQ(stats.Percentile(MEASURE_INTERVAL, 0.5), 0);  // no frames yet
}

TEST_F(FrameStats, TimesBeyondTheLastBinCountThereAndKeepTheirMaximum) {
    stats.Render(1e6);
    // The last bin stands for everything above it, so the percentile stops at the end of the
    // histogram's range while Max still gives the true time.
    EXPECT_EQ(stats.Percentile(MEASURE_RENDER, 0.5), FRAME_STATS_BINS * FRAME_STATS_BIN_MS);
    EXPECT_EQ(stats.Max(MEASURE_RENDER), 1e6);
}

TEST_F(FrameStats, ARestartForgetsWhatWasCounted) {
    Present({0.0, 0.5});
    stats.Render(40);
    stats.Restart(1.0);
    // The frame before the restart was at 0.5 s. If its time were kept, this frame would count as
    // a slow interval of 516 ms.
    Present({1.016});
    EXPECT_EQ(stats.Frames(), 1);
    EXPECT_EQ(stats.SlowIntervals(), 0);
    EXPECT_EQ(stats.Max(MEASURE_RENDER), 0);
    EXPECT_EQ(stats.Max(MEASURE_INTERVAL), 0);  // no interval before the first frame after it
}

TEST_F(FrameStats, TheReportNamesEveryFigure) {
    // The intervals are 16 and 34 ms, so the maximum is 34.00 and just one is over 33.3 ms.
    Present({0.0, 0.016, 0.050});
    stats.Update(0.1);
    stats.Render(5);
    const std::string report = Report(stats, 1.0);
    for (const char* line : {"3 frames presented in 1.00 s", "processor time per frame", "frame interval ms: p50",
                             "update ms: p50", "render ms: p50", "max 34.00", "intervals over 33.3 ms: 1"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
}

TEST_F(FrameStats, ASlowIntervalIsListedWithTheFrameThatEndedIt) {
    Present({0.0});
    stats.Update(1.0);
    stats.Render(2.0);
    // Presenting a frame also closes its updates and render. If the 1 ms update were carried over,
    // the next frame would report 3 updates and 8 ms instead of 2 and 7.
    Present({0.016});  // a quick frame: not listed
    stats.Update(3.0);
    stats.Update(4.0);
    stats.Render(30.0);
    Present({0.066});  // 50 ms after two updates and a long render
    const std::string report = Report(stats, 1.0);
    EXPECT_NE(report.find("slow interval 50.00 ms at 0.07 s: 2 updates 7.00 ms, render 30.00 ms"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("slow interval 16"), std::string::npos) << report;
}

TEST_F(FrameStats, OnlyTheFirstSlowIntervalsAreListedButAllAreCounted) {
    double t = 0;
    // The loop presents FRAME_STATS_SLOW_LISTED + 4 frames 50 ms apart. The first one ends no
    // interval, which leaves three more slow intervals than the report lists.
    for (int i = 0; i <= FRAME_STATS_SLOW_LISTED + 3; ++i, t += 0.05) Present({t});
    EXPECT_EQ(stats.SlowIntervals(), FRAME_STATS_SLOW_LISTED + 3);
    const std::string report = Report(stats, 2.0);
    int listed = 0;
    // The summary line says "intervals over", so this search finds only the listed entries.
    for (size_t at = report.find("slow interval"); at != std::string::npos; at = report.find("slow interval", at + 1))
        ++listed;
    EXPECT_EQ(listed, FRAME_STATS_SLOW_LISTED);
}

TEST(FrameStatsOff, ADisabledCountKeepsNothingAndPrintsNothing) {
    // Enable is deliberately not called, so each call below must leave the counts at zero.
    bbFrameStats stats;
    stats.Presented(0);
    stats.Presented(1);
    stats.Render(5);
    EXPECT_EQ(stats.Frames(), 0);
    EXPECT_EQ(Report(stats, 1.0), "");
}

}  // namespace
