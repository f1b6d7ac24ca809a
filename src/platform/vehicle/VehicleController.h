#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

// The ground car: "Vertical" accelerates (forward) or brakes and reverses (back), "Horizontal"
// steers in proportion to the speed. It keeps to the ground by a line test down and stops
// dead against solid scenery ahead (buildings).
class VehicleController : public engine::Component {
public:
    float maxSpeed = 25.0f;     // units per second forward
    float maxReverse = 8.0f;    // units per second backward
    float acceleration = 12.0f; // units per second squared
    float brakeForce = 30.0f;   // deceleration when the input opposes the motion
    float rolling = 4.0f;       // deceleration without input
    float steerRate = 90.0f;    // degrees per second at full input and full speed
    float rideHeight = 0.5f;    // body height above the ground
    float groundProbe = 12.0f;  // reach of the ground line test below the body
    float bumperReach = 1.5f;   // how far ahead an obstacle stops the car
    float gravity = 20.0f;

    float h = 0.0f; // steering input, read from "Horizontal" each frame
    float v = 0.0f; // throttle input, read from "Vertical" each frame
    bool readInputAxes = true;

    float speed() const { return speed_; }
    bool grounded() const { return grounded_; }
    // Stops the car where it stands (a conversion takes it over).
    void Halt() { speed_ = 0.0f; }

    static void describe(engine::TypeBuilder<VehicleController>& type);

    void onActivate() override;
    void onFrame() override;

private:
    void drive(float dt);
    void keepToGround(float dt);

    float speed_ = 0.0f;
    float fallSpeed_ = 0.0f;
    bool grounded_ = false;
};
