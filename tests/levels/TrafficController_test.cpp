/*
 * These tests step a real engine at 60 frames per second and check when a car yields to bodies in
 * its trigger volume. Bodies are placed by writing their position, the physics reports the
 * overlap, and the controller pauses or resumes both the path follower and the wheel clip. The
 * parameterised suite covers bodies that stop counting while still inside, by losing their tag,
 * being deactivated or being destroyed.
 */
#include "levels/TrafficController.h"

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/waypoints/Waypoint.h"
#include "platform/waypoints/WaypointFollower.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// A traffic car crawling along a path far ahead, with one wheel clip, and bodies moved by hand
// into and out of its trigger volume.
class Traffic : public ::testing::Test {
protected:
    Traffic() {
        auto& far = engine.createObject("Far");
        far.transform().localPosition = {0.0f, 0.0f, 1000.0f};
        auto& point = far.addComponent<Waypoint>();
        auto& volume = car.addComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4.0f, 4.0f, 6.0f};
        follower.waypoints = {&point};
        // At this speed the car covers 0.01 units in 60 frames, so its volume, 3 units either way
        // along z, stays practically at the origin where bodies are placed.
        follower.speed = 0.01f;
        follower.faceDirection = false;
        wheel.clips = {"spin"};
        wheel.lengths = {1000.0f};
        controller.car = &follower;
        controller.wheelAnims = {&wheel};
        follower.StartMoving();
        wheel.play("spin");
    }
    engine::GameObject& body(const char* tag) {
        auto& object = engine.createObject(tag);
        object.setTag(tag);
        object.transform().localPosition = {0.0f, 0.0f, -50.0f};
        object.addComponent<engine::BoxCollider>();
        // A kinematic body is not pushed by forces or contacts, so it stays exactly where moveTo
        // puts it.
        object.addComponent<engine::Rigidbody>().isKinematic = true;
        return object;
    }
    void moveTo(engine::GameObject& object, float z) {
        object.transform().localPosition = {0.0f, 0.0f, z};
        // The overlap is only noticed while the engine steps, so a check made straight after the
        // position write would see the old state.
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // Not the opposite of driving(): if only the follower or only the wheel halts, both return
    // false and either check fails.
    bool stopped() const {
        return follower.state() == WaypointFollower::State::Paused && !wheel.isPlaying();
    }
    bool driving() const {
        return follower.state() == WaypointFollower::State::Moving && wheel.isPlaying("spin");
    }

    // Members initialise in declaration order, so the engine must come first and the car before
    // its wheels and components. The references own nothing.
    engine::Engine engine;
    engine::GameObject& car = engine.createObject("Car");
    engine::GameObject& wheels = engine.createObject("Wheels", &car);
    engine::ClipPlayer& wheel = wheels.addComponent<engine::ClipPlayer>();
    WaypointFollower& follower = car.addComponent<WaypointFollower>();
    TrafficController& controller = car.addComponent<TrafficController>();
};

TEST_F(Traffic, StaysStoppedUntilTheLastOfTwoBodiesLeaves) {
    auto& passer = body("Untagged");
    moveTo(passer, 0.0f);
    EXPECT_TRUE(driving()) << "a body with another tag is ignored";
    EXPECT_FALSE(engine.log().contains("enter men"));

    auto& player = body("Player");
    auto& enemy = body("Enemy");
    moveTo(player, 0.0f);
    EXPECT_TRUE(stopped());
    EXPECT_TRUE(engine.log().contains("enter men"));
    // Both bodies now overlap the volume, and the extra second shows that the car does not resume
    // by itself.
    moveTo(enemy, 0.5f);
    frames(60);
    EXPECT_TRUE(stopped());

    moveTo(player, -50.0f);
    EXPECT_TRUE(stopped()) << "the enemy still inside holds the car";
    moveTo(enemy, -50.0f);
    EXPECT_TRUE(driving());
    // One second of driving adds only about 0.01, so the test asks for any increase and not a
    // distance.
    const float z = car.transform().position().z;
    frames(60);
    EXPECT_GT(car.transform().position().z, z);
}

enum class Gone { Stays, Deactivated, Destroyed };

struct GoneCase {
    const char* name;
    bool killed; // retagged "Untagged" first, as a dying enemy is
    Gone how;
};

// GoogleTest finds this by argument-dependent lookup, so it must share the namespace of GoneCase.
void PrintTo(const GoneCase& c, std::ostream* out) {
    *out << c.name;
}

class TrafficBodyGone : public Traffic, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TrafficBodyGone, ABodyThatStoppedTheCarAndIsGoneInsideCountsAsHavingLeft) {
    auto& enemy = body("Enemy");
    moveTo(enemy, 0.0f);
    ASSERT_TRUE(stopped());
    // Retagging comes first, so the tag no longer reads "Enemy" by the time the body is hidden or
    // destroyed.
    if (GetParam().killed)
        enemy.setTag("Untagged");
    switch (GetParam().how) {
    case Gone::Stays:
        break;
    case Gone::Deactivated:
        enemy.setActive(false);
        break;
    case Gone::Destroyed:
        enemy.destroy();
        break;
    }
    frames(3);
    EXPECT_TRUE(driving());
    // In the "Killed" case the body still stands in the volume, and must not stop the car again.
    frames(60);
    EXPECT_TRUE(driving());
}

INSTANTIATE_TEST_SUITE_P(Ways, TrafficBodyGone,
                         ::testing::Values(GoneCase{"Killed", true, Gone::Stays},
                                           GoneCase{"KilledAndHidden", true, Gone::Deactivated},
                                           GoneCase{"KilledAndFreed", true, Gone::Destroyed},
                                           GoneCase{"Deactivated", false, Gone::Deactivated},
                                           GoneCase{"Destroyed", false, Gone::Destroyed}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Traffic, AKilledBodyLeavesTheOtherStillHoldingTheCar) {
    auto& player = body("Player");
    auto& enemy = body("Enemy");
    moveTo(player, 0.0f);
    moveTo(enemy, 0.5f);
    // The enemy stays at z 0.5 throughout, so after the retag only the player holds the car.
    enemy.setTag("Untagged");
    frames(3);
    EXPECT_TRUE(stopped());
    moveTo(player, -50.0f);
    EXPECT_TRUE(driving());
}

} // namespace
