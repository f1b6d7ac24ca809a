/*
 * Checks the coroutines a component can run: when they resume, in what order, and what stops them.
 * Runner's routines write an entry with the current frame number whenever they pass a mark, and
 * the tests step the engine by a fixed 1/60 s, so a wait in seconds can be checked as an exact
 * frame. Routines are tied to the component that started them, so deactivating, destroying or
 * unloading it has to end them.
 */
#include "engine/Engine.h"
#include "fixtures/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Routine;

// Records the frame at which each step of its routines runs.
class Runner : public engine::Component {
public:
    std::vector<std::string> journal;

    void mark(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(time().frame));
    }
    Routine gameWait(double seconds) {
        mark("begin");
        co_await engine::wait(seconds);
        mark("end");
    }
    Routine realWait(double seconds) {
        co_await engine::waitRealtime(seconds);
        mark("real");
    }
    // The id is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait. Waiting comes before marking, so the
    // first entry belongs to the frame after the start.
    Routine ticker(std::string id, int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::nextFrame();
            mark(id);
        }
    }
    Routine stopsItself() {
        co_await engine::nextFrame();
        stopAllRoutines();
        mark("after-stop"); // runs up to the next suspension
        co_await engine::nextFrame();
        mark("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The two references below are set up from the engine, so it has to be declared first.
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Host");
    Runner& runner = object.addComponent<Runner>();

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // Matching the name together with its @ at the start of an entry keeps one name from matching
    // a longer one. For end@120 this gives 120, and -1 means the mark was never reached.
    int frameOf(const std::string& what) const {
        for (const auto& entry : runner.journal)
            if (entry.rfind(what + "@", 0) == 0)
                return std::stoi(entry.substr(what.size() + 1));
        return -1;
    }
};

TEST_F(RoutineTest, RunsSynchronouslyUpToFirstWait) {
    runner.startRoutine(runner.gameWait(1.0));
    // Frame 0 shows that the routine ran inside startRoutine, before any step.
    EXPECT_EQ(runner.journal, (std::vector<std::string>{"begin@0"}));
}

struct TimingCase {
    double scale;
    double seconds;
    int expectedFrame;
};

class GameTimeWait : public RoutineTest, public ::testing::WithParamInterface<TimingCase> {};

// At half speed a frame adds 1/120 s, so two seconds take 240 frames. A wait of zero still gives
// up the current frame and resumes in frame 1.
TEST_P(GameTimeWait, ResumesWhenScaledTimeHasPassed) {
    const auto c = GetParam();
    engine.time().scale = c.scale;
    runner.startRoutine(runner.gameWait(c.seconds));
    // Runs two frames past the expected one, so a slightly late resume shows its frame number
    // instead of -1.
    frames(c.expectedFrame + 2);
    EXPECT_EQ(frameOf("end"), c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWait,
                         ::testing::Values(TimingCase{1.0, 2.0, 120}, TimingCase{0.5, 2.0, 240},
                                           TimingCase{2.0, 1.0, 30}, TimingCase{1.0, 0.0, 1},
                                           TimingCase{1.0, 1.0 / 60.0, 1}));

TEST_F(RoutineTest, PauseScaleStretchesGameWaitsButNotRealtimeWaits) {
    engine.time().scale = 0.00001;
    runner.startRoutine(runner.gameWait(1.0));
    runner.startRoutine(runner.realWait(1.0));
    // 200 frames add only about 0.00003 s of game time. The realtime wait counts the unscaled step
    // length, so it ends after 60 frames.
    frames(200);
    EXPECT_EQ(frameOf("real"), 60);
    EXPECT_EQ(frameOf("end"), -1);
}

TEST_F(RoutineTest, ReadyRoutinesResumeInStartOrder) {
    runner.startRoutine(runner.ticker("b", 2));
    runner.startRoutine(runner.ticker("a", 2));
    frames(2);
    // Started b before a, so neither sorting by id nor running the latest first would give this
    // order.
    EXPECT_EQ(runner.journal, (std::vector<std::string>{"b@1", "a@1", "b@2", "a@2"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyRoutinesStartedWithThatName) {
    runner.startRoutine("fill", runner.ticker("named", 3));
    runner.startRoutine(runner.ticker("plain", 3));
    runner.stopRoutine("fill");
    runner.stopRoutine("ticker"); // no routine was started with this name
    frames(1);
    EXPECT_EQ(runner.journal, (std::vector<std::string>{"plain@1"}));
}

TEST_F(RoutineTest, StopByHandleAndStoppingAnEndedRoutineIsHarmless) {
    auto first = runner.startRoutine(runner.ticker("x", 1));
    auto second = runner.startRoutine(runner.ticker("y", 3));
    frames(2);
    EXPECT_FALSE(engine.routines().isRunning(first));
    // The first routine has already ended by itself, so this must do nothing, not even to the
    // second one.
    runner.stopRoutine(first);
    runner.stopRoutine(second);
    frames(2);
    EXPECT_EQ(runner.journal, (std::vector<std::string>{"x@1", "y@1", "y@2"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveComponentsCannotStartThem) {
    runner.startRoutine(runner.ticker("t", 5));
    frames(1);
    object.setActive(false);
    // The routine had four marks left; none may appear in the three frames that follow.
    object.setActive(true); // reactivating does not bring a stopped routine back
    frames(3);
    EXPECT_EQ(runner.journal, (std::vector<std::string>{"t@1"}));

    object.setActive(false);
    // On an inactive component the result is an empty handle, and the routine handed in is not
    // kept.
    EXPECT_FALSE(runner.startRoutine(runner.ticker("u", 1)));
    EXPECT_EQ(engine.routines().runningCount(&runner), 0u);
}

// Starts a routine from onCreate, as the scene router does on load.
class StartsOnCreate : public Runner {
public:
    bool deactivateDuringCreate = false;
    void onCreate() override {
        startRoutine(ticker("c", 2));
        if (deactivateDuringCreate)
            gameObject().setActive(false);
    }
};

TEST_F(RoutineTest, RoutinesMayStartFromOnCreateAndStopIfCreationDeactivates) {
    auto& host = engine.createObject("Creator");
    auto& starter = host.addComponent<StartsOnCreate>();
    auto& other = engine.createObject("Other");
    other.setActive(false);
    // Other is off, so onCreate has not run yet and the flag below can still be set in time.
    auto& quitter = other.addComponent<StartsOnCreate>();
    quitter.deactivateDuringCreate = true;
    other.setActive(true);
    frames(3);
    EXPECT_EQ(starter.journal, (std::vector<std::string>{"c@1", "c@2"}));
    // The routine was started before the same hook switched the object off, and it has to be
    // stopped before its first mark.
    EXPECT_TRUE(quitter.journal.empty());
}

TEST_F(RoutineTest, RoutineStoppingItselfRunsToItsNextWaitOnly) {
    runner.startRoutine(runner.stopsItself());
    frames(3);
    EXPECT_EQ(runner.journal, (std::vector<std::string>{"after-stop@1"}));
}

TEST_F(RoutineTest, DestroyedOwnerLeavesNoRoutineBehind) {
    runner.startRoutine(runner.ticker("t", 100));
    // Leaves the routine with all of its 100 marks to go, so it cannot have ended by itself.
    object.destroy();
    frames(2);
    EXPECT_EQ(engine.routines().runningCount(&runner), 0u);
}

// Unloading frees the scene's routines at once: reloads with no frame between them (a benchmark,
// a script's loads) would otherwise keep every stopped routine and make each stop slower.
TEST(RoutineUnloadTest, ReloadsWithoutFramesKeepNoStoppedRoutines) {
    // Uses its own engine and not the fixture's, so no other component's routines enter the count.
    engine::Engine engine;
    fixtures::CodeSceneSource source;
    source.scenes["Level"] = [](engine::Scene& scene) {
        scene.createObject("Host").addComponent<StartsOnCreate>();
    };
    engine.setSceneSource(&source);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(engine.loadScene("Level"));
    EXPECT_EQ(engine.routines().size(), 1u); // the live scene's one routine
}

} // namespace
