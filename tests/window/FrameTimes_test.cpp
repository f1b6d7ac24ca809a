/*
 * Checks the median, the percentiles and the summary line of a set of frame times, where a
 * percentile picks a measured value by its rank.
 */
#include "window/FrameTimes.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimesTest, PercentilesByNearestRank) {
    window::FrameTimes times;
    EXPECT_EQ(times.median(), 0.0); // nothing measured
    for (int i = 100; i >= 1; --i)  // added out of order
        times.add(i);
    EXPECT_EQ(times.median(), 50.0);
    EXPECT_EQ(times.percentile(0.99), 99.0);
    EXPECT_EQ(times.percentile(1.0), 100.0);
    EXPECT_EQ(times.percentile(0.0), 1.0);
    EXPECT_EQ(window::describe("frame", times), "frame median 50.000 ms p99 99.000 ms");
}

TEST(FrameTimesTest, OneSlowFrameShowsInTheTailNotTheMedian) {
    window::FrameTimes times;
    for (int i = 0; i < 599; ++i)
        times.add(2.0);
    times.add(40.0);
    EXPECT_EQ(times.median(), 2.0);
    // Rank 0.999 * 600 = 599.4 goes up to 600, the last place in order and so the slow frame.
    EXPECT_EQ(times.percentile(0.999), 40.0);
}

} // namespace
