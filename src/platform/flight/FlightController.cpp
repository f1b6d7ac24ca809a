#include "platform/flight/FlightController.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {
constexpr float kProbeLift = 2.0f;
}

void FlightController::onActivate() {
    // Fly on from the pose the conversion gave the jet.
    const glm::vec3 forward = transform().forward();
    // Zero faces +z and 90 faces +x, which matches the turn about world up in steer.
    heading_ = glm::degrees(std::atan2(forward.x, forward.z));
    pitch_ = 0.0f;
}

void FlightController::onFrame() {
    if (readInputAxes) {
        h = engine().input().movementAxis("Horizontal");
        v = engine().input().movementAxis("Vertical");
    }
    const float dt = time().deltaTime();
    // With no time passed the pose stays as it is, though the axes above have been read.
    if (dt <= 0.0f)
        return;
    if (speed < cruiseSpeed)
        speed = std::min(cruiseSpeed, speed + acceleration * dt);
    steer(dt);
    engine::Transform& body = transform();
    body.setPosition(body.position() + body.forward() * (speed * dt));
    keepAboveGround();
}

void FlightController::steer(float dt) {
    // Keeps the heading within -180 to 180, so it cannot grow without end: 170 plus a turn of 20
    // gives -170.
    heading_ = std::remainder(heading_ + h * turnRate * dt, 360.0f);
    // The stick sets the pitch to hold; let go and the jet levels out.
    const float wanted = v * maxPitch;
    // Limits the change, not the goal: at 40 degrees per second and a frame of 0.1 seconds, a
    // wanted 45 from level gives 4 this frame.
    const float change = std::clamp(wanted - pitch_, -pitchRate * dt, pitchRate * dt);
    pitch_ = std::clamp(pitch_ + change, -maxPitch, maxPitch);
    // Positive pitch climbs: a negative turn about the right axis lifts the nose.
    transform().setRotation(glm::angleAxis(glm::radians(heading_), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0)));
}

void FlightController::keepAboveGround() {
    engine::Transform& body = transform();
    glm::vec3 position = body.position();
    // From a little above the jet: one set down on the ground (a hand-over from the robot)
    // starts inside or on what it stands on, which a line test from there would not see.
    const auto ground = engine().physics().raycast(position + glm::vec3(0.0f, kProbeLift, 0.0f),
                                                   glm::vec3(0.0f, -1.0f, 0.0f),
                                                   kProbeLift + groundProbe, false, &gameObject());
    if (ground && position.y - ground->point.y < minAltitude) {
        position.y = ground->point.y + minAltitude;
        body.setPosition(position);
    }
}

void FlightController::describe(engine::TypeBuilder<FlightController>& type) {
    type.field("speed", &FlightController::speed)
        .field("cruiseSpeed", &FlightController::cruiseSpeed)
        .field("acceleration", &FlightController::acceleration)
        .field("turnRate", &FlightController::turnRate)
        .field("pitchRate", &FlightController::pitchRate)
        .field("maxPitch", &FlightController::maxPitch)
        .field("minAltitude", &FlightController::minAltitude)
        .field("groundProbe", &FlightController::groundProbe)
        .field("readInputAxes", &FlightController::readInputAxes);
}

ENGINE_COMPONENT(FlightController);
