/*
 * Runs ray and sphere queries against small scenes built through the engine and checks which
 * objects are found, in what order and with what hit data. Scenes are mostly unit cubes along the
 * X axis, so the near face of a cube at x lies at x - 0.5, and distances can be worked out by
 * hand. Queries run straight after objects are created, moved or switched off, with no engine step
 * in between. Later tests cover filtering by trigger, ignored object and active state, and input
 * that cannot be used.
 */
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

const glm::vec3 kRight{1, 0, 0};

class PhysicsQueries : public ::testing::Test {
protected:
    engine::Engine engine;
    // Bound from engine, so it must be declared after it.
    engine::Physics& physics = engine.physics();

    // A unit cube at (x, 0, 0).
    GameObject& cubeAt(const std::string& name, float x, bool trigger = false) {
        // The collider keeps its default size, which gives the half extent 0.5 the expected
        // distances rely on.
        auto& object = engine.createObject(name);
        object.transform().localPosition = {x, 0, 0};
        object.addComponent<engine::BoxCollider>().isTrigger = trigger;
        return object;
    }
    // Keeps the order of the hits, so comparing the result also checks the sorting by distance.
    std::vector<std::string> names(const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& hit : hits)
            out.emplace_back(hit.gameObject->name());
        return out;
    }
};

TEST_F(PhysicsQueries, RaycastReturnsTheNearestHit) {
    // Created out of distance order, so returning hits in creation order would fail below.
    cubeAt("Far", 9);
    auto& near = cubeAt("Near", 3);
    cubeAt("Middle", 6);

    const auto hit = physics.raycast({0, 0.2f, 0}, {2, 0, 0}); // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &near);
    EXPECT_EQ(hit->collider.get(), near.getComponent<engine::Collider>());
    // Measured in world units to the face at 3 - 0.5. Along the unnormalised direction of length 2
    // the ray parameter would be 1.25 instead.
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);
    EXPECT_NEAR(glm::distance(hit->point, glm::vec3(2.5f, 0.2f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);

    const auto all = physics.raycastAll({0, 0.2f, 0}, kRight);
    EXPECT_EQ(names(all), (std::vector<std::string>{"Near", "Middle", "Far"}));
}

TEST_F(PhysicsQueries, MaxDistanceEndsTheRay) {
    cubeAt("Near", 3);
    cubeAt("Far", 9);
    // The limits 2.49 and 2.51 lie on either side of the near face at 2.5. In the last check 8.4
    // stops just short of the far cube's face at 8.5.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, kRight, 2.49f));
    EXPECT_TRUE(physics.raycast({0, 0, 0}, kRight, 2.51f));
    EXPECT_EQ(names(physics.raycastAll({0, 0, 0}, kRight, 8.4f)),
              (std::vector<std::string>{"Near"}));
}

TEST_F(PhysicsQueries, RaysMeetATurnedBoxOnItsOwnFaces) {
    auto& box = cubeAt("Box", 0);
    // Beside the straight cube, the ray passes.
    EXPECT_FALSE(physics.raycast({-5, 0, 0.6f}, kRight));

    box.transform().setEulerAngles({0, 45, 0});
    const auto hit = physics.raycast({-5, 0, 0.6f}, kRight);
    ASSERT_TRUE(hit);
    const float h = std::sqrt(0.5f);
    // Turned 45 degrees, the face with normal (-h, 0, h) lies where z - x = h, about 0.707. At z =
    // 0.6 the ray enters at x = -0.107, so it has travelled 4.893. The corner reaches z = 0.707,
    // which is why 0.72 misses.
    EXPECT_NEAR(hit->distance, 5.0f + 0.6f - h, 1e-4f);
    EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(-h, 0, h)), 0.0f, 1e-4f);
    // Inside the turned cube's bounds, but past its corner.
    EXPECT_FALSE(physics.raycast({-5, 0, 0.72f}, kRight));
}

TEST_F(PhysicsQueries, TriggersAreHitOnlyWhenAsked) {
    auto& sensor = cubeAt("Sensor", 3, true);
    auto& wall = cubeAt("Wall", 6);
    // The sensor is nearer, so getting the wall shows that triggers are skipped by default rather
    // than merely sorted behind.
    EXPECT_EQ(physics.raycast({0, 0, 0}, kRight)->gameObject.get(), &wall);
    EXPECT_EQ(physics.raycast({0, 0, 0}, kRight, 100, true)->gameObject.get(), &sensor);
    EXPECT_EQ(names(physics.raycastAll({0, 0, 0}, kRight)), (std::vector<std::string>{"Wall"}));
    // The small sphere lies wholly inside the sensor, so only the trigger flag decides the result.
    EXPECT_EQ(physics.overlapSphere({3, 0, 0}, 0.1f).size(), 0u);
    EXPECT_EQ(physics.overlapSphere({3, 0, 0}, 0.1f, true).size(), 1u);
}

TEST_F(PhysicsQueries, IgnoredObjectAndItsChildrenAreSeenThrough) {
    auto& shooter = engine.createObject("Shooter");
    // The shooter has no collider of its own; the barrel, as its child, is what could block the
    // ray.
    auto& barrel = engine.createObject("Barrel", &shooter);
    barrel.transform().localPosition = {2, 0, 0};
    barrel.addComponent<engine::SphereCollider>();
    auto& target = cubeAt("Target", 6);

    EXPECT_EQ(physics.raycast({0, 0, 0}, kRight)->gameObject.get(), &barrel);
    // The ignored object is the last argument, so the default distance and trigger flag are
    // spelled out to reach it.
    const auto hit =
        physics.raycast({0, 0, 0}, kRight, engine::Physics::kInfinity, false, &shooter);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &target);
}

TEST_F(PhysicsQueries, OnlyActiveCollidersAreFound) {
    auto& near = cubeAt("Near", 3);
    auto& far = cubeAt("Far", 6);
    near.setActive(false);
    EXPECT_EQ(physics.raycast({0, 0, 0}, kRight)->gameObject.get(), &far);
    near.setActive(true);
    EXPECT_EQ(physics.raycast({0, 0, 0}, kRight)->gameObject.get(), &near);
    // The object is active again here, so the collider's own switch alone hides it.
    near.getComponent<engine::Collider>()->setEnabled(false);
    EXPECT_EQ(physics.raycast({0, 0, 0}, kRight)->gameObject.get(), &far);
}

TEST_F(PhysicsQueries, OverlapSphereFindsWhatTouchesIt) {
    // Its face meets the sphere exactly at radius 2, and contact counts as overlap. The next cube
    // starts at 3.1 and stays out.
    cubeAt("Touching", 2.5f); // near face at 2.0
    cubeAt("Apart", 3.6f);
    auto& pill = engine.createObject("Pill");
    pill.transform().localPosition = {0, 0, 2.4f};
    pill.addComponent<engine::CapsuleCollider>(); // radius 0.5: reaches in to z 1.9

    std::vector<std::string> found;
    for (const auto& c : physics.overlapSphere({0, 0, 0}, 2.0f))
        found.emplace_back(c->gameObject().name());
    EXPECT_EQ(found, (std::vector<std::string>{"Touching", "Pill"}));
}

TEST_F(PhysicsQueries, UnusableInputIsLoggedAndFindsNothing) {
    // Lies in the path of the rays and around the sphere's centre, so the empty results come from
    // the bad input and not from an empty scene.
    cubeAt("Box", 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(engine.log().contains(
        "Physics.raycast: direction (0, 0, 0) has no usable length; nothing hit"));
    // The message carries the calling function's name and the rejected value, so each entry point
    // is checked against its own text.
    EXPECT_TRUE(physics.raycastAll({0, 0, 0}, {nan, 0, 0}).empty());
    EXPECT_TRUE(engine.log().contains(
        "Physics.raycastAll: direction (nan, 0, 0) has no usable length; nothing hit"));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, kRight, -1.0f));
    EXPECT_TRUE(
        engine.log().contains("Physics.raycast: maximum distance -1 is not usable; nothing hit"));
    EXPECT_TRUE(physics.overlapSphere({3, 0, 0}, -1.0f).empty());
    EXPECT_TRUE(
        engine.log().contains("Physics.overlapSphere: centre (3, 0, 0) or radius -1 is not usable; "
                              "nothing found"));
}

TEST_F(PhysicsQueries, RayStartingInsideAColliderPassesOutOfIt) {
    // The ray starts at this cube's centre. Leaving a shape is no hit, so the cube neither reports
    // nor blocks the ray.
    cubeAt("Around", 0);
    auto& beyond = cubeAt("Beyond", 3);
    EXPECT_EQ(physics.raycast({0, 0, 0}, kRight)->gameObject.get(), &beyond);
}

} // namespace
