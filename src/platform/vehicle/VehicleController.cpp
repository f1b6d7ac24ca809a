/*
 * Moves the car by hand rather than by physics forces. Each frame onFrame reads the axes, lets
 * drive change the speed, steer and step forward, then has keepToGround settle the height at the
 * new spot. The signed speed_ links the steps: below 0 means reverse, and it sets the steering as
 * well as the travel.
 */
#include "platform/vehicle/VehicleController.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {
constexpr float kProbeLift = 2.0f; // the ground test starts above the body, so ramps are found
}

// A car switched on again starts at rest instead of carrying on with the speed it had when it was
// hidden.
void VehicleController::onActivate() {
    speed_ = 0.0f;
    fallSpeed_ = 0.0f;
}

void VehicleController::onFrame() {
    // With the flag off, h and v keep the values last written to them, so other code can steer.
    if (readInputAxes) {
        h = engine().input().movementAxis("Horizontal");
        v = engine().input().movementAxis("Vertical");
    }
    const float dt = time().deltaTime();
    if (dt <= 0.0f)
        return;
    // A body made kinematic (the tutorial's car hint) holds the car where it stands.
    if (const auto* body = getComponent<engine::Rigidbody>(); body && body->isKinematic)
        speed_ = 0.0f;
    else
        drive(dt);
    // Also runs for a held car, which therefore still settles on the ground.
    keepToGround(dt);
}

// Braking may cross zero within one frame: at speed 0.3 with v -1, brake 30 and dt 0.02, the speed
// becomes -0.3 and the car is already reversing.
void VehicleController::drive(float dt) {
    // Throttle towards the input's sign; against the motion it brakes first.
    if (v != 0.0f && (speed_ == 0.0f || (v > 0.0f) == (speed_ > 0.0f)))
        speed_ += v * acceleration * dt;
    else if (v != 0.0f)
        speed_ += v * brakeForce * dt;
    else if (speed_ != 0.0f)
        speed_ = speed_ > 0.0f ? std::max(0.0f, speed_ - rolling * dt)
                               : std::min(0.0f, speed_ + rolling * dt);
    speed_ = std::clamp(speed_, -maxReverse, maxSpeed);

    engine::Transform& body = transform();
    // Steering turns the car in proportion to how fast it goes, backwards the other way.
    const float share = maxSpeed > 0.0f ? speed_ / maxSpeed : 0.0f;
    // At the defaults, full input at speed 12.5 turns 45 degrees per second; at -8 it turns 28.8
    // the other way.
    const float turn = h * steerRate * share * dt;
    if (turn != 0.0f)
        body.setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * body.rotation());

    if (speed_ == 0.0f)
        return;
    glm::vec3 heading = body.forward();
    heading.y = 0.0f;
    // A car pointing straight up or down has no heading on the ground plane, and normalizing it
    // would divide by zero.
    if (glm::length(heading) < 1e-4f)
        return;
    // Flipped in reverse, so the obstacle ray below looks the way the car travels.
    heading = glm::normalize(heading) * (speed_ > 0.0f ? 1.0f : -1.0f);
    const float step = std::abs(speed_) * dt;
    const glm::vec3 bumper = body.position() + glm::vec3(0.0f, rideHeight + 0.5f, 0.0f);
    // Covers this frame's step plus the margin: at speed 25 and dt 0.02 that is 0.5 + 1.5 = 2
    // units.
    if (engine().physics().raycast(bumper, heading, step + bumperReach, false, &gameObject())) {
        speed_ = 0.0f; // a building stops the car dead
        return;
    }
    body.setPosition(body.position() + heading * step);
}

void VehicleController::keepToGround(float dt) {
    engine::Transform& body = transform();
    glm::vec3 position = body.position();
    // Starting 2 units up and reaching 12 below the body, the ray finds a slope that the step has
    // just carried the car into.
    const auto ground = engine().physics().raycast(position + glm::vec3(0.0f, kProbeLift, 0.0f),
                                                   glm::vec3(0.0f, -1.0f, 0.0f),
                                                   kProbeLift + groundProbe, false, &gameObject());
    const float wanted = ground ? ground->point.y + rideHeight : -1e9f;
    fallSpeed_ -= gravity * dt;
    const float next = position.y + fallSpeed_ * dt;
    // Gravity pulls even a resting car slightly under the wanted height each frame, so this holds
    // and the car is put back. Rising ground lifts it at once, while over a drop it falls until it
    // meets the wanted height again.
    grounded_ = ground && next <= wanted;
    if (grounded_) {
        position.y = wanted;
        // Without this reset the fall speed would build up while standing and throw the car down
        // at the next edge.
        fallSpeed_ = 0.0f;
    } else {
        position.y = next;
    }
    body.setPosition(position);
}

void VehicleController::describe(engine::TypeBuilder<VehicleController>& type) {
    type.field("maxSpeed", &VehicleController::maxSpeed)
        .field("maxReverse", &VehicleController::maxReverse)
        .field("acceleration", &VehicleController::acceleration)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("rolling", &VehicleController::rolling)
        .field("steerRate", &VehicleController::steerRate)
        .field("rideHeight", &VehicleController::rideHeight)
        .field("groundProbe", &VehicleController::groundProbe)
        .field("bumperReach", &VehicleController::bumperReach)
        .field("gravity", &VehicleController::gravity)
        .field("readInputAxes", &VehicleController::readInputAxes);
}

ENGINE_COMPONENT(VehicleController);
