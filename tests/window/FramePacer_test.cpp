#include "window/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using window::FramePacer;

// Logic frames run over `seconds` of a display refreshing at `hertz`.
int framesOver(double hertz, double seconds) {
    FramePacer pacer;
    int frames = 0;
    const int draws = static_cast<int>(seconds * hertz + 0.5);
    for (int i = 0; i < draws; ++i)
        frames += pacer.framesDue(i == 0 ? 0.0 : 1.0 / hertz);
    return frames;
}

TEST(FramePacerTest, SixtyLogicFramesASecondWhateverTheRefresh) {
    struct Case {
        double hertz;
        int atMost; // logic frames any one draw may run
    };
    for (const Case c :
         {Case{30, 2}, Case{50, 2}, Case{60, 1}, Case{75, 1}, Case{144, 1}, Case{240, 1}}) {
        SCOPED_TRACE(c.hertz);
        // Ten seconds: 600 frames, give or take the one in flight at the end.
        EXPECT_NEAR(framesOver(c.hertz, 10.0), 600, 1);
        FramePacer pacer;
        pacer.framesDue(0.0);
        for (int i = 0; i < 100; ++i)
            EXPECT_LE(pacer.framesDue(1.0 / c.hertz), c.atMost);
    }
}

TEST(FramePacerTest, JitterAroundSixtyHertzNeitherSkipsNorDoubles) {
    FramePacer pacer;
    pacer.framesDue(0.0);
    for (int i = 0; i < 600; ++i) {
        const double jitter = (i % 2 ? 1 : -1) * 0.00005;
        EXPECT_EQ(pacer.framesDue(1.0 / 60.0 + jitter), 1) << "draw " << i;
    }
}

TEST(FramePacerTest, AStallIsNotMadeUpInABurst) {
    FramePacer pacer;
    pacer.framesDue(0.0);
    EXPECT_EQ(pacer.framesDue(3.0), FramePacer::kMostFramesPerDraw);
    // Back to a steady display: one frame a draw again, not the seconds of backlog.
    EXPECT_LE(pacer.framesDue(1.0 / 60.0), 1);
    EXPECT_EQ(pacer.framesDue(1.0 / 60.0), 1);
}

TEST(FramePacerTest, NoTimeRunsNothingAndSaysWhenTheNextFrameIsDue) {
    FramePacer pacer;
    EXPECT_EQ(pacer.framesDue(0.0), 1); // the first draw shows a frame at once
    EXPECT_EQ(pacer.framesDue(0.0), 0);
    EXPECT_NEAR(pacer.untilNext(), FramePacer::kFrame, 1e-3);
    EXPECT_EQ(pacer.framesDue(-1.0), 0); // a clock going back does not run frames backwards
    EXPECT_EQ(pacer.framesDue(FramePacer::kFrame * 0.5), 0);
    EXPECT_NEAR(pacer.untilNext(), FramePacer::kFrame * 0.5, 1e-3);
}

} // namespace
