/*
 * Drives a car over a flat street in a live engine and checks its speed, height, heading and
 * position. The fixture turns off axis reading, so each case sets throttle v and steering h itself
 * and they hold until changed. Time passes only through seconds(), which steps the engine in
 * frames of 1/60 s.
 */
#include "platform/vehicle/VehicleController.h"

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleCamera.h"

#include <gtest/gtest.h>

namespace {

// A car on a flat street; the car starts in the air so it has to settle on the ground.
class Car : public ::testing::Test {
protected:
    Car() {
        auto& street = engine.createObject("Street");
        // Puts the street's surface at y = 0, so a settled car's height equals its rideHeight.
        street.transform().localPosition = {0.0f, -0.5f, 0.0f};
        street.addComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};
        body.transform().localPosition = {0.0f, 3.0f, 0.0f};
        car = &body.addComponent<VehicleController>();
        car->readInputAxes = false;
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60.0);
    }

    engine::Engine engine;
    engine::GameObject& body = engine.createObject("Car");
    VehicleController* car = nullptr;
};

TEST_F(Car, SettlesOnTheGroundAndAcceleratesToItsTopSpeed) {
    seconds(1.0);
    EXPECT_TRUE(car->grounded());
    EXPECT_NEAR(body.transform().position().y, car->rideHeight, 1e-3f);
    car->v = 1.0f;
    seconds(1.0);
    EXPECT_NEAR(car->speed(), car->acceleration, 0.5f);
    seconds(5.0);
    // Compared as equal, not near: the speed has to stop exactly at the limit.
    EXPECT_FLOAT_EQ(car->speed(), car->maxSpeed);
    EXPECT_NEAR(body.transform().position().y, car->rideHeight, 1e-3f);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(Car, BrakesToAStopAndThenReverses) {
    car->v = 1.0f;
    seconds(2.0);
    car->v = -1.0f;
    // Speed is signed, and the same negative throttle first brakes and then drives backwards, so
    // the sign tells the two phases apart.
    seconds(0.5);
    EXPECT_GT(car->speed(), 0.0f); // braking, not yet stopped
    seconds(2.0);
    EXPECT_LT(car->speed(), 0.0f);
    EXPECT_GE(car->speed(), -car->maxReverse);
}

TEST_F(Car, SteersOnlyWhileMoving) {
    car->h = 1.0f;
    seconds(1.0);
    // A second of full steering at a standstill must leave the car facing +z.
    EXPECT_NEAR(body.transform().forward().z, 1.0f, 1e-4f);
    car->v = 1.0f;
    seconds(2.0);
    EXPECT_GT(body.transform().forward().x, 0.3f); // turned right
}

// The tutorial's car hint makes the car's body kinematic: the car stops where it is and stays,
// whatever the throttle, until the body is free again.
TEST_F(Car, HoldsStillWhileItsBodyIsKinematic) {
    auto& rigidbody = body.addComponent<engine::Rigidbody>();
    // Without gravity from the physics body, the car's height stays with the controller.
    rigidbody.useGravity = false;
    car->v = 1.0f;
    seconds(2.0);
    ASSERT_GT(car->speed(), 10.0f);
    rigidbody.isKinematic = true;
    // Six frames for the stop to take effect before the position is noted; from then on the car
    // may not move.
    seconds(0.1);
    const glm::vec3 held = body.transform().position();
    seconds(2.0);
    EXPECT_EQ(car->speed(), 0.0f);
    EXPECT_NEAR(glm::length(body.transform().position() - held), 0.0f, 1e-4f);
    rigidbody.isKinematic = false;
    // The throttle was never released, so the car must pull away again by itself.
    seconds(1.0);
    EXPECT_GT(body.transform().position().z, held.z + 2.0f);
}

TEST_F(Car, ABuildingStopsItDead) {
    auto& building = engine.createObject("Building");
    building.transform().localPosition = {0.0f, 5.0f, 30.0f};
    building.addComponent<engine::BoxCollider>().size = {20.0f, 10.0f, 10.0f};
    car->v = 1.0f;
    seconds(8.0);
    EXPECT_FLOAT_EQ(car->speed(), 0.0f);
    // The near face is at z = 30 - 5 = 25. The car's origin has to stop short of it, by less than
    // 3 to show that it really drove up to the wall.
    EXPECT_LT(body.transform().position().z, 25.0f);
    EXPECT_GT(body.transform().position().z, 22.0f);
}

TEST_F(Car, CameraStaysBehindAndAboveTheCar) {
    auto& cameraObject = engine.createObject("CarCamera");
    auto& camera = cameraObject.addComponent<VehicleCamera>();
    camera.target = &body;
    camera.follow = 0.0f; // snaps
    car->v = 1.0f;
    seconds(1.0);
    // The car drives straight along +z, so world axes serve as its own and behind it means
    // negative z.
    const glm::vec3 offset = cameraObject.transform().position() - body.transform().position();
    EXPECT_NEAR(offset.z, -camera.distance, 1e-3f);
    EXPECT_NEAR(offset.y, camera.height, 1e-3f);
    EXPECT_GT(cameraObject.transform().forward().z, 0.5f); // looks at the car
}

} // namespace
