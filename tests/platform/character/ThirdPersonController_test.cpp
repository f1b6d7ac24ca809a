/*
 * Runs the robot's controller in a small real scene and checks flying, walking, turning, landing
 * and carrying by stepping the engine at 60 frames a second. A flying request does not change the
 * state directly: it holds the doFly input until the wanted state is reached, then releases it and
 * fires RobotFlyingStopped once. Tests therefore make a request, let frames pass, and look at the
 * state, the input and the event count together. The extension's particles, the follow camera's
 * limits and the animator's flags are checked as they follow the controller.
 */
#include "platform/character/ThirdPersonController.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/character/FollowCamera.h"
#include "player/HeroControllerExtension.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using State = ThirdPersonController::BaseState;

// Counts the settled flying requests.
class SettledCounter : public engine::Tracked {
public:
    // The event is static and shared by all robots in the process, so the count covers whatever
    // fires while this object lives.
    SettledCounter() { ThirdPersonController::RobotFlyingStopped.add(this, &SettledCounter::hit); }
    // The static event outlives the test; without this removal it would keep a pointer to a
    // destroyed counter and call it in a later test.
    ~SettledCounter() override {
        ThirdPersonController::RobotFlyingStopped.remove(this, &SettledCounter::hit);
    }
    void hit() { ++count; }
    int count = 0;
};

// Counts landing effects in the same way, from another static event, so it too must leave the
// event when destroyed.
class LandingCounter : public engine::Tracked {
public:
    LandingCounter() { HeroControllerExtension::OnLandingEffect.add(this, &LandingCounter::hit); }
    ~LandingCounter() override {
        HeroControllerExtension::OnLandingEffect.remove(this, &LandingCounter::hit);
    }
    void hit() { ++count; }
    int count = 0;
};

// A robot standing on a flat street, with its extension, fly particles and follow camera.
class Robot : public ::testing::Test {
protected:
    Robot() {
        auto& street = engine.createObject("Street");
        // The box is 1 high and centred at -0.5, so the street's surface lies at y = 0 and heights
        // can be read directly as distance above it.
        street.transform().localPosition = {0.0f, -0.5f, 0.0f};
        street.addComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};

        body.setTag("Player");
        extension = &body.addComponent<HeroControllerExtension>();
        extension->flyParticles.emplace_back(&particles);
        animator = &body.addComponent<engine::Animator>();
        camera = &body.addComponent<FollowCamera>();
        controller = &body.addComponent<ThirdPersonController>();
        // Keeps the controller from reading the input axes, so the values that tests write to v
        // stay in force.
        controller->readInputAxes = false;
        controller->animator = animator;
        controller->followCamera = camera;
        // Off from the start, so that a test which finds the particles active knows that taking
        // off lit them.
        particles.setActive(false);
    }
    // Turns seconds into whole frames, rounded to the nearest: 0.05 gives 3 and 0.2 gives 12.
    // Without the added half, a product that falls just short of a whole number would lose a
    // frame.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60.0);
    }
    void takeOff() {
        controller->StartFlying();
        seconds(0.5);
        // A failed ASSERT leaves only this helper, not the test that called it. A successful
        // take-off also adds one to settled, which is why tests read the count again afterwards.
        ASSERT_TRUE(controller->PlayerState());
    }

    // Members are built in this order: the engine has to exist before it creates the body, and the
    // body before it becomes the parent of the particles.
    engine::Engine engine;
    engine::GameObject& body = engine.createObject("Robot");
    engine::GameObject& particles = engine.createObject("FlyParticles", &body);
    HeroControllerExtension* extension = nullptr;
    engine::Animator* animator = nullptr;
    FollowCamera* camera = nullptr;
    ThirdPersonController* controller = nullptr;
    SettledCounter settled;
};

TEST_F(Robot, StartFlyingPressesUntilFlyingThenAnnouncesOnce) {
    controller->StartFlying();
    EXPECT_TRUE(controller->doFly); // pressed
    EXPECT_EQ(settled.count, 0);
    seconds(0.2);
    EXPECT_TRUE(controller->PlayerState());
    EXPECT_FALSE(controller->doFly); // released
    EXPECT_EQ(settled.count, 1);
    EXPECT_TRUE(particles.activeSelf());
    EXPECT_EQ(camera->yMinLimit, -50);
    EXPECT_EQ(camera->yMaxLimit, 60);
    // Another 60 frames of flight must not announce the same request again.
    seconds(1.0);
    EXPECT_EQ(settled.count, 1);
}

TEST_F(Robot, StopFlyingLandsTheRobotAndPutsTheParticlesOut) {
    takeOff();
    const int before = settled.count;
    controller->StopFlying();
    seconds(0.2);
    EXPECT_FALSE(controller->PlayerState());
    EXPECT_FALSE(controller->doFly);
    EXPECT_EQ(settled.count, before + 1);
    EXPECT_FALSE(particles.activeSelf());
    // Equal limits leave a single permitted angle, so the camera's pitch is fixed at 5 on the
    // ground.
    EXPECT_EQ(camera->yMinLimit, 5);
    EXPECT_EQ(camera->yMaxLimit, 5);
}

TEST_F(Robot, RequestForTheStateAlreadyReachedAnnouncesAtOnce) {
    controller->StopFlying(); // on the ground
    // No frame has been stepped, so the announcement came from inside the call and the input was
    // never left pressed.
    EXPECT_EQ(settled.count, 1);
    EXPECT_FALSE(controller->doFly);
    takeOff();
    const int before = settled.count;
    controller->StartFlying();
    EXPECT_EQ(settled.count, before + 1);
    EXPECT_FALSE(controller->doFly);
}

// A request made while the opposite one still holds the fly input used to press against it
// for ever; now the later request wins and everything settles.
struct CrossingCase {
    const char* name;
    bool startFlying; // the robot's state before the first request
    // Zero makes the second request before any frame runs; 0.05 lets 3 frames pass in between.
    double gap;       // seconds between the two requests
};

// Robot is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CrossingRequests : public Robot, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingRequests, LaterRequestWinsAndTheInputIsReleased) {
    const CrossingCase& c = GetParam();
    if (c.startFlying)
        takeOff();
    if (c.startFlying) {
        controller->StopFlying();
        seconds(c.gap);
        controller->StartFlying();
    } else {
        controller->StartFlying();
        seconds(c.gap);
        controller->StopFlying();
    }
    seconds(1.0);
    const int settledAfter = settled.count;
    // The second request is the opposite of the first, so the robot must end in the state it
    // started from.
    EXPECT_EQ(controller->PlayerState(), c.startFlying);
    EXPECT_FALSE(controller->doFly);
    // Only a lower bound, because the count depends on whether the first request settled before
    // the second came, and take-off adds one of its own. The firm rule is the one below: the count
    // no longer moves.
    EXPECT_GE(settledAfter, 1);
    seconds(2.0); // nothing presses any more
    EXPECT_EQ(settled.count, settledAfter);
    EXPECT_EQ(controller->PlayerState(), c.startFlying);
}

INSTANTIATE_TEST_SUITE_P(Requests, CrossingRequests,
                         ::testing::Values(CrossingCase{"StartThenStopAtOnce", false, 0.0},
                                           CrossingCase{"StartThenStopWithin", false, 0.05},
                                           CrossingCase{"StopThenStartAtOnce", true, 0.0},
                                           CrossingCase{"StopThenStartWithin", true, 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Robot, LeavingTheFlyStateByTheFlyInputPutsTheParticlesOut) {
    takeOff();
    ASSERT_TRUE(particles.activeSelf());
    // Presses and releases the input by hand for 3 frames each, without StopFlying(), so the
    // particles must follow the state itself and not the request.
    controller->doFly = !controller->doFly;
    seconds(0.05);
    controller->doFly = !controller->doFly;
    seconds(0.05);
    EXPECT_FALSE(controller->PlayerState());
    EXPECT_FALSE(particles.activeSelf());
}

TEST_F(Robot, WalksOnTheGroundAndAWallStopsIt) {
    controller->v = 1.0f;
    seconds(1.0);
    const glm::vec3 walked = body.transform().position();
    // The half unit of tolerance leaves room for a start that does not reach full speed in the
    // first frame.
    EXPECT_NEAR(walked.z, controller->walkSpeed * 1.0f, 0.5f);
    EXPECT_NEAR(walked.y, 0.0f, 1e-3f);

    auto& wall = engine.createObject("Wall");
    // The wall is 1 deep and centred 3 ahead, so its near face is 2.5 away. The robot must stop
    // before 2.6 but get beyond 1.0, which rules out both passing through and halting where it
    // stood.
    wall.transform().localPosition = {0.0f, 2.0f, walked.z + 3.0f};
    wall.addComponent<engine::BoxCollider>().size = {20.0f, 4.0f, 1.0f};
    seconds(2.0);
    const float stoppedAt = body.transform().position().z;
    EXPECT_LT(stoppedAt, walked.z + 2.6f);
    EXPECT_GT(stoppedAt, walked.z + 1.0f);
}

// The touch pad turns an object of its own; the robot turns along while the stick walks it.
TEST_F(Robot, TurnsByAsMuchAsItsTurnObjectAndKeepsTheNewHeadingWhileWalking) {
    auto& pad = engine.createObject("TouchTurn");
    controller->turnWith = &pad;
    controller->v = 1.0f;
    seconds(0.5);
    for (int frame = 1; frame <= 60; ++frame) {
        // Sets the pad's whole angle each frame, from -0.5 to -30 degrees after 60 frames. The
        // robot should add up the changes and end at -30 as well.
        pad.transform().setRotation(
            glm::angleAxis(glm::radians(-0.5f * static_cast<float>(frame)), glm::vec3(0, 1, 0)));
        engine.step(1.0 / 60.0);
    }
    seconds(0.5); // the pad holds still: no more turning, and no turning back either
    const glm::vec3 facing = body.transform().forward();
    // atan2(x, z) measures the heading from the z axis, along which the robot walks when unturned.
    EXPECT_NEAR(glm::degrees(std::atan2(facing.x, facing.z)), -30.0f, 1.0f);
    const glm::vec3 before = body.transform().position();
    seconds(0.5);
    // Compares the path actually walked with the heading, since a robot could face the new way and
    // still move the old one.
    const glm::vec3 step = body.transform().position() - before;
    EXPECT_NEAR(glm::degrees(std::atan2(step.x, step.z)), -30.0f, 1.0f);
}

// The animator hears whether the robot walks or runs, so its legs can move only then.
TEST_F(Robot, TellsItsAnimatorWhenItWalksAndRunsOnTheGroundOnly) {
    seconds(0.2);
    EXPECT_FALSE(animator->getBool("Walk"));
    controller->v = 0.3f;
    seconds(0.2);
    EXPECT_TRUE(animator->getBool("Walk"));
    EXPECT_FALSE(animator->getBool("Run"));
    controller->v = 1.0f;
    seconds(0.2);
    EXPECT_TRUE(animator->getBool("Run"));
    // The stick is still fully forward from above, so it is being in the air that clears both
    // flags.
    takeOff();
    EXPECT_FALSE(animator->getBool("Walk"));
    EXPECT_FALSE(animator->getBool("Run"));
}

TEST_F(Robot, FlyingClimbsToItsHeightAndTheFallEndsInOneLanding) {
    LandingCounter landings;
    const auto* type = engine::ComponentRegistry::instance().find("HeroControllerExtension");
    ASSERT_NE(type, nullptr);
    // Joins the chain under test: the controller's onLanding calls the extension's operation,
    // found by its registered name, and that raises the event counted here. The monostate means
    // that no argument is passed.
    controller->onLanding.bindings.push_back(
        {extension, type->operation("HandleLandingEffect"), std::monostate{}});
    takeOff();
    seconds(4.0);
    EXPECT_NEAR(body.transform().position().y, controller->flyHeight, 0.01f);
    // Neither standing on the street at the start nor taking off may count as a landing.
    EXPECT_EQ(landings.count, 0);
    controller->StopFlying();
    seconds(3.0);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(controller->grounded());
    EXPECT_EQ(landings.count, 1);
}

// A building taller than the flying height: flown at, the robot rises along its wall, crosses
// over its edge and lands on its roof; walked at, it only stops.
TEST_F(Robot, FlyingRisesOverABuildingAndLandsOnItsRoof) {
    auto& building = engine.createObject("Building");
    // The box covers heights 0 to 30 and z from 25 to 55, so its roof is at y = 30 and the wall
    // facing the robot at z = 25.
    building.transform().localPosition = {0.0f, 15.0f, 40.0f};
    building.addComponent<engine::BoxCollider>().size = {30.0f, 30.0f, 30.0f};
    takeOff();
    controller->v = 1.0f;
    seconds(5.0);
    const glm::vec3 over = body.transform().position();
    // The three bounds place the robot above the roof with some distance to its edges, so the drop
    // that follows must end on it.
    EXPECT_GT(over.z, 30.0f) << "still in front of the wall";
    EXPECT_LT(over.z, 50.0f) << "past the roof";
    EXPECT_GT(over.y, 30.0f) << "inside the building";
    controller->v = 0.0f;
    controller->StopFlying();
    seconds(4.0);
    EXPECT_NEAR(body.transform().position().y, 30.0f, 1e-3f);
    EXPECT_TRUE(controller->grounded());

    controller->v = -1.0f; // walk off the roof's back edge and down to the street
    seconds(8.0);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 1e-3f);
    controller->v = 1.0f; // and at the wall again on foot
    seconds(6.0);
    // On foot the same wall holds the robot in front of z = 25, and it stays at street height
    // instead of climbing.
    EXPECT_LT(body.transform().position().z, 25.0f);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(Robot, PickUpOnlyFromThePlainSetAndNormalModeReturnsToIt) {
    controller->PickUpPerson();
    EXPECT_TRUE(controller->personInHand());
    EXPECT_TRUE(animator->getBool("PickUp"));

    controller->SetAnimationSet(ThirdPersonController::AnimationSet::CarryBase);
    // Cleared by hand so that a second pick-up setting the flag again would be noticed; from the
    // carrying set it must not.
    animator->setBool("PickUp", false);
    controller->PickUpPerson();
    EXPECT_TRUE(controller->personInHand());
    EXPECT_FALSE(animator->getBool("PickUp"));

    controller->GotoNormalMode();
    EXPECT_FALSE(controller->personInHand());
    EXPECT_EQ(controller->animationSet(), ThirdPersonController::AnimationSet::Base);
    EXPECT_EQ(settled.count, 1); // its stop-flying request settled on the ground
}

TEST_F(Robot, CameraPitchStaysInsideTheLimits) {
    camera->SetVerticalLimits(5, 5);
    // Adding 40 would pass the upper limit, so the pitch stays at 5; turning by -200 later stops
    // at -50 in the same way.
    camera->Rotate(0.0f, 40.0f);
    EXPECT_FLOAT_EQ(camera->pitch, 5.0f);
    camera->SetVerticalLimits(-50, 60);
    camera->Rotate(0.0f, -200.0f);
    EXPECT_FLOAT_EQ(camera->pitch, -50.0f);
}

} // namespace
