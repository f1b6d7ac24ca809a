/*
 * Sends pointer events to the menu's play control and checks which bindings run and in which
 * frame. Scripted touches come first, then a table of refused ones, compared with the runner's
 * whole failure text. The last tests call start() and then step() themselves, with a script,
 * without one, and with one that fails.
 */
#include "RunnerScene.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using runnertest::Call;
using runnertest::RunnerTest;

// The menu's play control placed at (100, 100) to (300, 200) of the reference layout.
class RunnerTouchTest : public RunnerTest {
protected:
    RunnerTouchTest() {
        // The rectangle is x, y, width, height, so (150, 150) lies inside and (500, 150) outside.
        engine.find("Canvas/Play")->getComponent<engine::Button>()->rect = {100, 100, 200, 100};
    }
};

TEST_F(RunnerTouchTest, ATapOnAControlClicksItInThatFrame) {
    // Both touches stand before the first `frames`, so they share frame 1. "Level" exists just in
    // the scene that the click loads.
    ASSERT_TRUE(run("touch down 0 150 150\ntouch up 0 150 150\nframes 1\nexpect active Level\n"))
        << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 1, true, "Menu"},
                                        {"click", 1, true, "Menu"}}));
}

TEST_F(RunnerTouchTest, APressDraggedOffTheControlFiresNoClick) {
    // Each `frames 1` moves on by one frame: down in 1, move in 2, up in 3. Leaving the control
    // does not release it, so the release is noted in frame 3.
    ASSERT_TRUE(run("touch down 3 150 150\nframes 1\ntouch move 3 500 150\nframes 1\n"
                    "touch up 3 500 150\nframes 1\nexpect active Canvas/Play\n"))
        << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"}, {"release", 3, true, "Menu"}}));
}

TEST_F(RunnerTouchTest, ACancelledTouchReleasesWithoutAClick) {
    // Even without a `frames` line the commands run inside a frame, the first.
    ASSERT_TRUE(run("touch down 1 150 150\ntouch cancel 1\n")) << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"}, {"release", 1, true, "Menu"}}));
    EXPECT_FALSE(runner().pointers().isDown(1));
}

struct TouchFailure {
    const char* lines;
    const char* message;
};

class RunnerTouchFailureTest : public RunnerTouchTest,
                               public ::testing::WithParamInterface<TouchFailure> {};

TEST_P(RunnerTouchFailureTest, StopsTheRunAtThatLine) {
    EXPECT_FALSE(run(GetParam().lines));
    EXPECT_EQ(runner().failure(), GetParam().message);
}

// Pointers are tracked by id: with 0 down, lifting 1 is still refused.
INSTANTIATE_TEST_SUITE_P(
    Pointers, RunnerTouchFailureTest,
    ::testing::Values(
        TouchFailure{"touch down 0 1 1\ntouch down 0 2 2\n",
                     "probe.txt:2: touch down 0: that pointer is already down"},
        TouchFailure{"touch move 5 1 1\n", "probe.txt:1: touch 5: that pointer is not down"},
        TouchFailure{"touch down 0 1 1\ntouch up 1 1 1\n",
                     "probe.txt:2: touch 1: that pointer is not down"},
        TouchFailure{"touch cancel 2\n", "probe.txt:1: touch 2: that pointer is not down"}));

// --- Stepping a run from outside, as the window does ---------------------------------------

TEST_F(RunnerTest, SteppingAScriptRunsTheSameFramesAsRunningIt) {
    app::ScriptError error;
    const auto parsed = app::Script::parse("probe.txt",
                                           "press Canvas/Play\nframes 3\n"
                                           "release Canvas/Play\nframes 2\n",
                                           error);
    ASSERT_TRUE(parsed);
    // The runner is given a pointer, so `parsed` has to live until the stepping is over.
    runner().start(&*parsed);
    int steps = 0;
    while (runner().step())
        ++steps;
    EXPECT_EQ(steps, 4) << "the fifth frame ends the script, so step says so after running it";
    EXPECT_EQ(runner().framesRun(), 5);
    EXPECT_FALSE(runner().step()) << "no frame runs once the script has ended";
    EXPECT_EQ(runner().framesRun(), 5);
    // `frames 3` covers frames 1 to 3, so the release falls in frame 4, and `frames 2` covers 4
    // and 5.
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 4, true, "Menu"},
                                        {"click", 4, true, "Menu"}}));
}

TEST_F(RunnerTest, SteppingWithoutAScriptNeverEndsAndStillRoutesTouches) {
    engine.find("Canvas/Play")->getComponent<engine::Button>()->rect = {0, 0, 100, 100};
    runner().start(nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(runner().step());
    // These events arrive between frames. Press, release and click run at once, without another
    // step, so the frame count stays at 3.
    runner().pointers().down(0, {50, 50});
    runner().pointers().up(0, {50, 50});
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(runner().framesRun(), 3);
}

TEST_F(RunnerTest, AFailedCommandEndsTheSteppedRun) {
    app::ScriptError error;
    const auto parsed =
        app::Script::parse("probe.txt", "frames 2\nclick Canvas/Locked\nframes 5\n", error);
    ASSERT_TRUE(parsed);
    runner().start(&*parsed);
    while (runner().step()) {
    }
    // Frames 1 and 2 are waited out, the click is refused in frame 3, and `frames 5` is never
    // reached.
    EXPECT_EQ(runner().framesRun(), 3);
    EXPECT_EQ(runner().failure(), "probe.txt:2: cannot click Canvas/Locked: not interactable");
}

} // namespace
