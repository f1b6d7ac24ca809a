/*
 * Steps an engine by its fixed time step and checks how rigidbodies gather force, gain velocity,
 * move and are pushed apart. Tests set public fields and call addForce(), which only stores the
 * force; the next fixed step turns it into velocity, moves the transform and clears it. A
 * parameterised test covers gravity, drag and kinematic bodies over one such step. The last tests
 * add colliders, to see how two bodies share a separation and that parts of one body leave each
 * other alone.
 */
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

using engine::Rigidbody;

namespace {

// Narrowed to float so that expected values are computed in the same precision as the velocities
// and positions.
constexpr float kStep = static_cast<float>(engine::Time::kFixedStep);

class RigidbodyTest : public ::testing::Test {
protected:
    engine::Engine engine;

    // Engine objects own the component, so callers get a reference that is good only while the
    // object lives.
    Rigidbody& body(const std::string& name = "Body") {
        return engine.createObject(name).addComponent<Rigidbody>();
    }
    void fixedStep() { engine.step(engine::Time::kFixedStep); }
};

TEST_F(RigidbodyTest, ForceActsOverOneStepThenClears) {
    auto& b = body();
    b.mass = 2.0f;
    b.useGravity = false;
    b.addForce({6, 0, 0});
    b.addForce({4, 0, 0});
    fixedStep();
    // v += F / m * dt, then the position moves with the new velocity.
    EXPECT_FLOAT_EQ(b.velocity.x, 10.0f / 2.0f * kStep);
    // Velocity is updated first and then used for the move, so even the first step shifts the
    // body, by a * dt * dt. Moving with the old velocity would leave it at 0.
    EXPECT_FLOAT_EQ(b.transform().position().x, 10.0f / 2.0f * kStep * kStep);
    EXPECT_EQ(b.pendingForce(), glm::vec3(0.0f));

    fixedStep();
    // With the force gone the velocity holds, and the second step adds the same distance again.
    EXPECT_FLOAT_EQ(b.velocity.x, 10.0f / 2.0f * kStep);
    EXPECT_FLOAT_EQ(b.transform().position().x, 2 * 10.0f / 2.0f * kStep * kStep);
}

TEST_F(RigidbodyTest, FramesShorterThanAStepCarryTheForceToTheStep) {
    auto& b = body();
    b.useGravity = false;
    b.addForce({0, 0, 1});
    // A frame of 0.01 is shorter than the fixed step, so nothing is integrated and the force must
    // wait. The second frame brings the total to 0.02, enough for exactly one step.
    engine.step(0.01);
    EXPECT_EQ(b.velocity.z, 0.0f);
    EXPECT_EQ(b.pendingForce(), glm::vec3(0, 0, 1));
    engine.step(0.01);
    EXPECT_FLOAT_EQ(b.velocity.z, kStep);
}

// One body setup and the velocity it should have after a step, leaving out the test's extra push
// along Z.
struct MotionCase {
    std::string name;
    bool isKinematic;
    bool useGravity;
    float drag;
    glm::vec3 velocity; // before the step
    glm::vec3 velocityAfter;
};
// GoogleTest prints parameters with this; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const MotionCase& c) {
    return out << c.name;
}

class RigidbodyMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(RigidbodyMotion, OneFixedStep) {
    const MotionCase& c = GetParam();
    engine::Engine engine;
    auto& b = engine.createObject("Body").addComponent<Rigidbody>();
    b.isKinematic = c.isKinematic;
    b.useGravity = c.useGravity;
    b.drag = c.drag;
    b.velocity = c.velocity;
    // Points along Z, where the cases have no velocity or gravity, so its effect can be told apart
    // from theirs.
    b.addForce({0, 0, 100});
    engine.step(engine::Time::kFixedStep);
    const glm::vec3 forceDelta = c.isKinematic ? glm::vec3(0) : glm::vec3(0, 0, 100 * kStep);
    // The force is added before drag scales the velocity, so the push is damped in the same step.
    // With drag 5 the Z part is 100 * kStep * (1 - 5 * kStep). The body keeps its default mass of
    // 1.
    const glm::vec3 expected = c.velocityAfter + forceDelta * (1 - c.drag * kStep);
    EXPECT_NEAR(glm::distance(b.velocity, expected), 0.0f, 1e-5f);
    const glm::vec3 moved = c.isKinematic ? glm::vec3(0) : expected * kStep;
    EXPECT_NEAR(glm::distance(b.transform().position(), moved), 0.0f, 1e-6f);
    // Holds for kinematic bodies too: their force is thrown away, not saved until they become
    // dynamic.
    EXPECT_EQ(b.pendingForce(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, RigidbodyMotion,
    ::testing::Values(MotionCase{"Falling", false, true, 0.0f, {1, 0, 0}, {1, -9.81f * kStep, 0}},
                      MotionCase{"Floating", false, false, 0.0f, {1, 0, 0}, {1, 0, 0}},
                      MotionCase{"Dragged", false, false, 5.0f, {1, 0, 0}, {1 - 5 * kStep, 0, 0}},
                      // Moved by code only: velocity, gravity and forces leave it where it is.
                      MotionCase{"Kinematic", true, true, 0.0f, {1, 0, 0}, {1, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RigidbodyTest, GravityIsTheWorldsSetting) {
    auto& b = body();
    engine.physics().gravity = {0, 0, -1};
    fixedStep();
    EXPECT_FLOAT_EQ(b.velocity.z, -kStep);
    // Exactly zero, since the new vector replaces the default pull along -Y rather than adding to
    // it.
    EXPECT_EQ(b.velocity.y, 0.0f);
}

TEST_F(RigidbodyTest, InactiveBodyIsNotMovedAndDropsItsForce) {
    auto& b = body();
    b.addForce({1, 0, 0});
    b.gameObject().setActive(false);
    fixedStep();
    EXPECT_EQ(b.transform().position(), glm::vec3(0.0f));
    // Dropping the force while inactive keeps an old push from firing when the body is switched on
    // again.
    EXPECT_EQ(b.pendingForce(), glm::vec3(0.0f));
    b.gameObject().setActive(true);
    fixedStep();
    EXPECT_LT(b.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, UnusableForcesAreLoggedAndIgnored) {
    auto& b = body();
    b.addForce({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_TRUE(engine.log().contains("Rigidbody on Body: addForce ignored, force not finite"));
    // The mass is a plain field that accepts 0, so addForce() has to check it on each call.
    b.mass = 0.0f;
    b.addForce({1, 0, 0});
    EXPECT_TRUE(
        engine.log().contains("Rigidbody on Body: addForce ignored, mass 0 is not positive"));
    EXPECT_EQ(b.pendingForce(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, HeavierBodyIsPushedLessWhenTwoMeet) {
    auto& light = body("Light");
    auto& heavy = body("Heavy");
    for (Rigidbody* b : {&light, &heavy}) {
        b->useGravity = false;
        b->gameObject().addComponent<engine::SphereCollider>().radius = 0.5f;
    }
    heavy.mass = 3.0f;
    light.transform().localPosition = {-0.4f, 0, 0};
    heavy.transform().localPosition = {0.4f, 0, 0};
    light.velocity = {1, 0, 0};
    heavy.velocity = {-1, 0, 0};
    fixedStep();
    const float lightX = light.transform().position().x;
    const float heavyX = heavy.transform().position().x;
    // Apart again, the light one having moved three times as far back.
    EXPECT_NEAR(heavyX - lightX, 1.0f, 1e-4f);
    // Each term is the push back from where the velocity alone would have taken the body. The
    // overlap 0.2 + 2 * kStep is shared by inverse mass: three quarters to mass 1, one quarter to
    // mass 3. The ratio divides small differences, hence the wider tolerance.
    EXPECT_NEAR((-0.4f + kStep - lightX) / (heavyX - (0.4f - kStep)), 3.0f, 1e-2f);
    // Both were closing along X, and the contact removes that motion so they do not sink in again.
    EXPECT_EQ(light.velocity.x, 0.0f);
    EXPECT_EQ(heavy.velocity.x, 0.0f);
}

TEST_F(RigidbodyTest, CollidersOfOneBodyNeitherMeetNorSlowIt) {
    auto& b = body();
    b.useGravity = false;
    b.velocity = {1, 0, 0};
    b.gameObject().addComponent<engine::BoxCollider>();
    // Has no rigidbody itself, so its collider belongs to the parent's body.
    auto& part = engine.createObject("Part", &b.gameObject());
    part.transform().localPosition = {0.6f, 0, 0}; // overlaps the box on its +X side
    part.addComponent<engine::SphereCollider>();
    fixedStep();
    // A contact between the two would push along X and cut this velocity, so exact equality shows
    // that none was resolved.
    EXPECT_EQ(b.velocity, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(b.transform().position().x, kStep);
}

} // namespace
