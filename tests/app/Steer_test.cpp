/*
 * Exercises the script command that walks the player to a named object by setting the movement
 * axes. The fixture builds a player and a goal, parses a short script and runs it headless, while
 * a small component turns the axes into motion. The cases cover arrival, an axis command ending
 * the steering, and the messages for a missing target or player.
 */
#include "HeadlessRunner.h"

#include "Script.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Walks on the ground plane by the movement axes, as the player's forms do.
class Walker : public engine::Component {
public:
    float speed = 6.0f;
    void onFrame() override {
        // The axes act along the player's own right and forward, so steering has to turn the world
        // direction to the goal into the player's frame.
        const auto& in = engine().input();
        const glm::vec3 step = transform().right() * in.axis("Horizontal") +
                               transform().forward() * in.axis("Vertical");
        transform().localPosition += step * speed * time().deltaTime();
    }
};

class SteerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& player = engine.createObject("Player");
    engine::GameObject& goal = engine.createObject("Goal");
    app::HeadlessRunner runner{engine, {}};
    app::Script script;

    SteerTest() {
        player.setTag("Player");
        player.addComponent<Walker>();
        player.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f}); // facing +x
        // Facing +x, the player has this goal behind and to one side, so both axes are needed. It
        // is about 22.4 units away, roughly 3.7 seconds at speed 6, well inside the 8 second wait.
        goal.transform().localPosition = {-10.0f, 0.0f, 20.0f};
    }
    bool run(const std::string& text) {
        app::ScriptError error;
        auto parsed = app::Script::parse("steer.txt", text, error);
        EXPECT_TRUE(parsed) << error.message;
        script = std::move(*parsed);
        return runner.run(script);
    }
    float distanceToGoal() const {
        glm::vec3 d = goal.transform().position() - player.transform().position();
        d.y = 0;
        return glm::length(d);
    }
};

TEST_F(SteerTest, HeadsForTheTargetWhateverTheFacingAndStopsWithinReach) {
    ASSERT_TRUE(run("steer Goal\nwait 8\n")) << runner.failure();
    EXPECT_LE(distanceToGoal(), app::HeadlessRunner::kSteerReach);
    EXPECT_GT(distanceToGoal(), app::HeadlessRunner::kSteerReach - 0.2f); // stopped, not overshot
    EXPECT_EQ(engine.input().axis("Horizontal"), 0.0f);
    EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
}

TEST_F(SteerTest, AnAxisCommandTakesOverFromSteering) {
    ASSERT_TRUE(run("steer Goal\nwait 0.5\naxis Vertical 0.25\nwait 0.5\n")) << runner.failure();
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 0.25f);
    EXPECT_GT(distanceToGoal(), 10.0f);
}

TEST_F(SteerTest, FailsWithItsLineWithoutATargetOrAPlayer) {
    EXPECT_FALSE(run("wait 0.1\nsteer Nowhere\n"));
    EXPECT_EQ(runner.failure(), "steer.txt:2: no object at Nowhere");
    player.setActive(false);
    EXPECT_FALSE(run("steer Goal\n"));
    EXPECT_EQ(runner.failure(), "steer.txt:1: steer: no active object tagged Player");
}

} // namespace
