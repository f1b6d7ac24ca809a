/*
 * Walks a WaypointFollower along paths loaded from scene files and checks its position, its state
 * and the calls its points make. A reached Waypoint runs its onReached bindings, and the last one
 * is followed by onPathEnd unless the path loops; a TestCallRecorder keeps them in order, which
 * shows both that they ran and how often. The second half loads broken paths and expects the load
 * to fail with a log line naming the field.
 */
#include "platform/waypoints/WaypointFollower.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "engine/scene/TestComponents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A walker at the origin and two points 10 and 20 ahead, one second apart at speed 10; each
// point and the end of the path say so to a recorder.
std::string pathScene(const std::string& followerExtra, const std::string& firstPointExtra = "") {
    // Builds a list with one binding, which calls say on the recorder; "p0" arrives there as the
    // entry "say p0".
    auto say = [](const std::string& what) {
        return R"([{"target": "Log", "component": "TestCallRecorder", "op": "say", "arg": ")" +
               what + R"("}])";
    };
    // followerExtra is pasted after onPathEnd and so must begin with a comma. firstPointExtra is a
    // whole binding list that replaces P0's own call, so P0 then leaves no entry in the recorder.
    return R"({"objects": [
        {"name": "Log", "components": [{"type": "TestCallRecorder"}]},
        {"name": "P0", "position": [0, 0, 10], "components": [{"type": "Waypoint", "onReached": )" +
           (firstPointExtra.empty() ? say("p0") : firstPointExtra) + R"(}]},
        {"name": "P1", "position": [0, 0, 20],
         "components": [{"type": "Waypoint", "onReached": )" +
           say("p1") + R"(}]},
        {"name": "Walker", "components": [{"type": "WaypointFollower", "waypoints": ["P0", "P1"],
         "speed": 10, "onPathEnd": )" +
           say("end") + followerExtra + R"(}]}]})";
}

class WaypointFollowerTest : public ::testing::Test {
protected:
    void load(const std::string& text) {
        scenes.write("Path.json", text);
        engine.setSceneSource(&library);
        ASSERT_TRUE(engine.loadScene("Path"));
        follower = engine.find("Walker")->getComponent<WaypointFollower>();
        recorder = engine.find("Log")->getComponent<scenetest::TestCallRecorder>();
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60.0);
    }
    float z() const { return follower->transform().position().z; }

    // The order matters: the library needs the folder's path when it is built, and the engine,
    // which is given a pointer to the library, is destroyed before it.
    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
    WaypointFollower* follower = nullptr;
    scenetest::TestCallRecorder* recorder = nullptr;
};

TEST_F(WaypointFollowerTest, WalksThePathAtItsSpeedMakingEachPointsCallsThenEnds) {
    load(pathScene(""));
    seconds(1.0);
    EXPECT_EQ(follower->state(), WaypointFollower::State::Idle);
    EXPECT_FLOAT_EQ(z(), 0.0f);

    follower->StartMoving();
    seconds(0.5);
    EXPECT_NEAR(z(), 5.0f, 0.2f);
    EXPECT_TRUE(recorder->calls.empty());
    // That makes 1.1 s of walking at 10 per second, so P0 at 10 is passed and P1 at 20 is not.
    seconds(0.6);
    EXPECT_EQ(recorder->calls, Strings{"say p0"});
    seconds(1.0);
    EXPECT_EQ(recorder->calls, (Strings{"say p0", "say p1", "say end"}));
    EXPECT_EQ(follower->state(), WaypointFollower::State::Ended);
    EXPECT_FLOAT_EQ(z(), 20.0f);
    seconds(1.0);
    EXPECT_EQ(recorder->calls.size(), 3u);
}

TEST_F(WaypointFollowerTest, ATimedPauseGoesOnByItselfAndAnOpenPauseWaitsForResume) {
    load(pathScene(""));
    follower->StartMoving();
    seconds(0.5);
    follower->PauseFor(0.5f);
    seconds(0.4);
    EXPECT_NEAR(z(), 5.0f, 0.2f);
    EXPECT_EQ(follower->state(), WaypointFollower::State::Paused);
    // 0.6 s after the pause began, 0.1 s of walking is done and z is near 6.
    seconds(0.2);
    EXPECT_TRUE(follower->isMoving());
    EXPECT_GT(z(), 5.2f);

    follower->Pause();
    const float held = z();
    seconds(3.0);
    EXPECT_FLOAT_EQ(z(), held);
    EXPECT_TRUE(recorder->calls.empty());
    follower->Resume();
    // P0 is about 4 units away, or 0.4 s; the 3 s spent in the open pause must not count as
    // walking.
    seconds(0.6);
    EXPECT_EQ(recorder->calls, Strings{"say p0"});
}

TEST_F(WaypointFollowerTest, StopHoldsItAndOnlyStartMovesItAgainFromTheFirstPoint) {
    load(pathScene(""));
    follower->StartMoving();
    seconds(1.5);
    follower->Stop();
    // Neither call may wake a stopped follower: Resume has no pause to end, and a PauseFor that
    // took hold would set it moving again after 0.1 s.
    follower->Resume();
    follower->PauseFor(0.1f);
    seconds(1.0);
    EXPECT_EQ(follower->state(), WaypointFollower::State::Idle);
    EXPECT_NEAR(z(), 15.0f, 0.2f);

    follower->StartMoving(); // heads back for P0 at 10, facing the way it goes
    // 15 - 0.3 * 10 = 12. P0 is reached 0.5 s after the restart, and its calls are made a second
    // time.
    seconds(0.3);
    EXPECT_NEAR(z(), 12.0f, 0.2f);
    EXPECT_NEAR(follower->transform().forward().z, -1.0f, 1e-4f);
    seconds(0.3);
    EXPECT_EQ(recorder->calls, (Strings{"say p0", "say p0"}));
}

TEST_F(WaypointFollowerTest, ALoopGoesRoundAgainAndNeverEnds) {
    load(pathScene(R"(, "loop": true, "startOnActivate": true)"));
    // Closing the loop means walking from 20 back to 10, not a jump, so the third leg also takes 1
    // s and the next target is index 1.
    seconds(3.05); // P0 at 1 s, P1 at 2 s, back to P0 at 3 s
    EXPECT_EQ(recorder->calls, (Strings{"say p0", "say p1", "say p0"}));
    EXPECT_TRUE(follower->isMoving());
    EXPECT_EQ(follower->targetIndex(), 1u);
}

TEST_F(WaypointFollowerTest, APointsCallsMayPauseTheFollowerItself) {
    // P0 pauses the very follower that is making the call, so the pause must hold from that point:
    // z stays at 10 from 1 s to 2 s.
    load(pathScene(R"(, "startOnActivate": true)",
                   R"([{"target": "Walker", "component": "WaypointFollower", "op": "PauseFor",
                       "arg": 1.0}])"));
    seconds(1.5);
    EXPECT_FLOAT_EQ(z(), 10.0f);
    EXPECT_EQ(follower->state(), WaypointFollower::State::Paused);
    seconds(1.6); // the pause ends at 2 s, P1 is reached at 3 s
    EXPECT_EQ(recorder->calls, (Strings{"say p1", "say end"}));
}

struct BadPath {
    const char* title;
    std::string scene;
    std::string expected; // the line after the folder
};

class WaypointBadPathTest : public ::testing::TestWithParam<BadPath> {};

TEST_P(WaypointBadPathTest, FailsTheLoadNamingTheField) {
    scenetest::TempScenes scenes;
    scenes.write("S.json", GetParam().scene);
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
    engine.setSceneSource(&library);
    EXPECT_FALSE(engine.loadScene("S"));
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_EQ(engine.log().lines().back(),
              scenes.root().generic_string() + "/S.json: " + GetParam().expected);
}

// Ends in a comma because walker() puts its own object right after it.
const std::string kPoints = R"({"name": "P0", "components": [{"type": "Waypoint"}]},
                               {"name": "P1", "components": [{"type": "Waypoint"}]},)";

std::string walker(const std::string& fields) {
    return R"({"objects": [)" + kPoints +
           R"({"name": "W", "components": [{"type": "WaypointFollower", )" + fields + "}]}]}";
}

// Items and bindings are counted from 1 in the messages, so the second "P0" in P0, P1, P0 is item
// 3. Leaving the field out gives the same message as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Waypoints, WaypointBadPathTest,
    ::testing::Values(
        BadPath{"NoPoints", walker(R"("waypoints": [])"),
                R"(W: field "waypoints": a path needs at least one waypoint)"},
        BadPath{"LeftOut", walker(R"("speed": 3)"),
                R"(W: field "waypoints": a path needs at least one waypoint)"},
        BadPath{"Repeated", walker(R"("waypoints": ["P0", "P1", "P0"])"),
                R"(W: field "waypoints": item 3 repeats an earlier waypoint)"},
        BadPath{"NullPoint", walker(R"("waypoints": ["P0", null])"),
                R"(W: field "waypoints": item 2 names no waypoint)"},
        BadPath{"SpeedZero", walker(R"("waypoints": ["P0"], "speed": 0)"),
                R"(W: field "speed": must be above 0, found 0)"},
        BadPath{
            "UnknownOperation", walker(R"("waypoints": ["P0"], "onPathEnd": [{"target": "W",
                       "component": "WaypointFollower", "op": "Teleport"}])"),
            R"(W: field "onPathEnd": binding 1: WaypointFollower has no operation "Teleport")"}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
