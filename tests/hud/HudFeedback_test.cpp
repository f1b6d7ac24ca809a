// The HUD's feedback pieces on small hand-built scenes: the hit flash, the timer's seconds and
// the goal dial.
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/GoalPointer.h"
#include "hud/HealthDropFlash.h"
#include "hud/TimerReadout.h"
#include "levels/DestinationPoint.h"
#include "levels/DropPerson.h"
#include "levels/FinalSpotHandler.h"
#include "levels/PickUpHandler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// --- Hit flash --------------------------------------------------------------------------------

class HitFlashTest : public ::testing::Test {
protected:
    // The wiring happens while the flasher object is still inactive, and the last line switches it
    // on, so the component meets its bar, edges and duration already set when it first runs. The
    // edges start hidden, so a test that finds them active knows the flash turned them on.
    HitFlashTest() {
        flash.healthBar = &bar;
        flash.flash = &edges;
        flash.duration = 0.3f;
        edges.setActive(false);
        flasher.setActive(true);
    }
    engine::Engine engine;
    engine::GameObject& barObject = engine.createObject("Health");
    engine::Image& bar = barObject.addComponent<engine::Image>();
    engine::GameObject& edges = engine.createObject("Edges");
    // Members are initialised in the order they are declared, so the engine must come before the
    // objects made from it. This one is made inactive here so that the component added below
    // doesn't start before the constructor has filled in its fields.
    engine::GameObject& flasher = [this]() -> engine::GameObject& {
        auto& object = engine.createObject("HitFlash");
        object.setActive(false);
        return object;
    }();
    HealthDropFlash& flash = flasher.addComponent<HealthDropFlash>();
};

// Timing is counted in frames of 1/60 s. The first step lets the component see the bar at its
// starting fill, so the change to 0.8 afterwards counts as a drop.
TEST_F(HitFlashTest, ADropOfHealthFlashesForItsDurationOnly) {
    engine.step();
    EXPECT_FALSE(edges.activeSelf()) << "a full bar at the start is no hit";
    bar.setFillAmount(0.8f);
    engine.step();
    EXPECT_TRUE(edges.activeSelf());
    for (int frame = 0; frame < 12; ++frame) // 0.2 s of the 0.3 s
        engine.step();
    EXPECT_TRUE(edges.activeSelf());
    // Eight more frames make 20 since the hit, about 0.33 s, just past the 0.3 s duration.
    for (int frame = 0; frame < 8; ++frame)
        engine.step();
    EXPECT_FALSE(edges.activeSelf());
}

TEST_F(HitFlashTest, HealingOrAStillBarDoesNotFlashButAHitWhilePausedEndsInRealTime) {
    bar.setFillAmount(0.5f);
    engine.step(); // the hit
    // Thirty frames are 0.5 s, long enough for the first flash to end, so edges seen later can't
    // be left over from it.
    for (int frame = 0; frame < 30; ++frame)
        engine.step();
    ASSERT_FALSE(edges.activeSelf());
    bar.setFillAmount(0.9f); // healed
    for (int frame = 0; frame < 5; ++frame)
        engine.step();
    EXPECT_FALSE(edges.activeSelf());

    // At this scale 20 frames bring about 0.0000033 s of game time but 0.33 s of real time. The
    // edges can only be off again at the end if the 0.3 s are counted in unscaled time.
    engine.time().scale = 0.00001; // the pause dialog's crawl
    bar.setFillAmount(0.4f);
    engine.step();
    EXPECT_TRUE(edges.activeSelf());
    for (int frame = 0; frame < 20; ++frame)
        engine.step();
    EXPECT_FALSE(edges.activeSelf());
}

// --- Timer seconds ----------------------------------------------------------------------------

TEST(TimerReadoutTest, SecondsLeftAreTheFillOverTheDrainRoundedUp) {
    struct Case {
        float fill, rate;
        const char* shown;
    };
    // The fill divided by the drain per second gives the seconds: 1.0 / 0.005 is 200, and 0.0999 /
    // 0.01 is 9.99, shown as 10. Any remainder still shows a second, so 0.1 s reads "1 s" and only
    // an empty bar reads zero. A drain of zero also gives "0 s" instead of a division by zero.
    const std::vector<Case> cases = {
        {1.0f, 0.005f, "200 s"}, {0.5f, 0.01f, "50 s"}, {0.0999f, 0.01f, "10 s"},
        {0.001f, 0.01f, "1 s"},  {0.0f, 0.01f, "0 s"},  {1.0f, 0.0f, "0 s"},
        {0.3f, 0.1f, "3 s"}, // 0.3 / 0.1 is a hair above 3 in floats: still 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerReadout::secondsLeft(c.fill, c.rate), c.shown) << c.fill << " " << c.rate;
}

// --- Goal dial --------------------------------------------------------------------------------

class GoalDialTest : public ::testing::Test {
protected:
    // The ring's middle is (960, 84) and the radius 50, so the knob's middle should travel between
    // 910 and 1010 across and between 34 and 134 down. The pointer is given no player here; the
    // tag is what marks the robot as one.
    GoalDialTest() {
        player.setTag("Player");
        ringImage.rect = {900, 24, 120, 120}; // middle (960, 84)
        knobImage.rect = {0, 0, 20, 20};
        pointer.dial = &dial;
        pointer.ring = &ringImage;
        pointer.knob = &knobImage;
        pointer.distance = &distanceText;
        pointer.radius = 50.0f;
        pointerObject.setActive(true);
    }
    engine::GameObject& goalAt(const char* name, glm::vec3 where) {
        auto& object = engine.createObject(name);
        object.transform().setPosition(where);
        return object;
    }
    // The rect holds the corner and the size, so half of the knob's 20 pixels is added to get its
    // middle, which is what the expected positions are written in.
    glm::vec2 knob() const { return {knobImage.rect.x + 10.0f, knobImage.rect.y + 10.0f}; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step();
    }

    engine::Engine engine;
    engine::GameObject& player = engine.createObject("Robot");
    engine::GameObject& dial = engine.createObject("Dial");
    engine::Image& ringImage = engine.createObject("Ring", &dial).addComponent<engine::Image>();
    engine::Image& knobImage = engine.createObject("Knob", &dial).addComponent<engine::Image>();
    engine::Text& distanceText =
        engine.createObject("Distance", &dial).addComponent<engine::Text>();
    // The pointer's object starts inactive for the same reason as the flasher above: its fields
    // are set in the constructor before it is switched on. The dial is declared ahead of the ring,
    // knob and distance because they take it as their parent.
    engine::GameObject& pointerObject = [this]() -> engine::GameObject& {
        auto& object = engine.createObject("GoalPointer");
        object.setActive(false);
        return object;
    }();
    GoalPointer& pointer = pointerObject.addComponent<GoalPointer>();
};

TEST_F(GoalDialTest, NoGoalHidesTheDial) {
    frames(2);
    EXPECT_FALSE(dial.activeSelf());
    EXPECT_EQ(pointer.currentGoal(), nullptr);
}

// The goals are created in the reverse of the expected order, so a search that simply took the
// first one made would answer with the destination. No frame runs between the checks, so
// currentGoal() has to judge the scene at the moment of each call. The first three retire through
// their `once` flag while their objects stay active; the destination retires when its object is
// switched off.
TEST_F(GoalDialTest, TheGoalIsThePickUpThenTheDropThenTheFinalSpotOrADestination) {
    auto& destination = goalAt("Destination", {0, 0, 5});
    destination.addComponent<DestinationPoint>();
    auto& final = goalAt("Final", {0, 0, 6});
    auto& finalSpot = final.addComponent<FinalSpotHandler>();
    auto& drop = goalAt("Drop", {0, 0, 7});
    auto& dropPoint = drop.addComponent<DropPerson>();
    auto& pickUp = goalAt("PickUp", {0, 0, 8});
    auto& pickUpPoint = pickUp.addComponent<PickUpHandler>();

    EXPECT_EQ(pointer.currentGoal(), &pickUp);
    pickUpPoint.once = true; // reached: its object stays, but it is no goal any more
    EXPECT_EQ(pointer.currentGoal(), &drop);
    dropPoint.once = true;
    EXPECT_EQ(pointer.currentGoal(), &final);
    finalSpot.once = true;
    EXPECT_EQ(pointer.currentGoal(), &destination);
    destination.setActive(false);
    EXPECT_EQ(pointer.currentGoal(), nullptr);
}

TEST_F(GoalDialTest, TheKnobPointsWhereTheGoalLiesFromThePlayersHeadingWithTheDistance) {
    // Screen y grows downwards, so a goal straight ahead puts the knob at 84 - 50 = 34 and one
    // behind at 134. With the player turned 90 degrees, a goal on +z lies to the left, at 960 - 50
    // = 910. The distance is shown in whole metres, 12.4 as "12 m".
    struct Case {
        float yaw;          // the player's heading, degrees about the vertical
        glm::vec3 goal;     // where the destination is
        glm::vec2 knob;     // where the knob's middle ends on the ring
        const char* metres; // what the dial says
    };
    // Facing +z, +x is on the right (the engine's left-handed convention).
    const std::vector<Case> cases = {
        {0.0f, {0, 0, 30}, {960, 34}, "30 m"},      // ahead: top of the ring
        {0.0f, {40, 5, 0}, {1010, 84}, "40 m"},     // right; height does not count
        {0.0f, {0, 0, -12.4f}, {960, 134}, "12 m"}, // behind: bottom
        {90.0f, {0, 0, 30}, {910, 84}, "30 m"},     // turned to face +x, +z is on the left
    };
    auto& goal = goalAt("Destination", {0, 0, 0});
    goal.addComponent<DestinationPoint>();
    // The player stays where it was created and only turns, while a single goal is moved from case
    // to case. One frame has to be enough for the dial to follow both changes.
    for (const Case& c : cases) {
        player.transform().setEulerAngles({0.0f, c.yaw, 0.0f});
        goal.transform().setPosition(c.goal);
        frames(1);
        ASSERT_TRUE(dial.activeSelf());
        // Half a pixel of tolerance absorbs the rounding in the angle calculation.
        EXPECT_NEAR(knob().x, c.knob.x, 0.5f) << c.yaw << " " << c.goal.x << "," << c.goal.z;
        EXPECT_NEAR(knob().y, c.knob.y, 0.5f) << c.yaw << " " << c.goal.x << "," << c.goal.z;
        EXPECT_EQ(distanceText.text, c.metres);
    }
    // With its last goal gone the dial has to hide again within a frame, not just stay hidden as
    // in the test without goals.
    goal.setActive(false); // reached and gone
    frames(1);
    EXPECT_FALSE(dial.activeSelf());
}

} // namespace
