#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

// The player's jet, the flight kit's player-control component: flies forward at `speed`,
// "Horizontal" turns and "Vertical" climbs or dives. Below the cruise speed it speeds up to
// it; above it keeps what it was given (boost). It never sinks below `minAltitude` over the
// ground found by a line test down.
class FlightController : public engine::Component {
public:
    float speed = 0.0f; // forward speed, units per second
    float cruiseSpeed = 20.0f;
    float acceleration = 10.0f; // units per second squared up to the cruise speed
    float turnRate = 70.0f;     // degrees of heading per second at full input
    float pitchRate = 40.0f;    // degrees of pitch per second at full input
    float maxPitch = 45.0f;     // degrees up or down
    float minAltitude = 4.0f;   // units above the ground
    float groundProbe = 200.0f; // reach of the ground line test

    float h = 0.0f; // read from "Horizontal" each frame
    float v = 0.0f; // read from "Vertical" each frame
    bool readInputAxes = true;

    float heading() const { return heading_; }
    float pitchAngle() const { return pitch_; }

    static void describe(engine::TypeBuilder<FlightController>& type);

    void onActivate() override;
    void onFrame() override;

private:
    void steer(float dt);
    void keepAboveGround();

    float heading_ = 0.0f; // degrees around world up
    float pitch_ = 0.0f;   // degrees, positive climbs
};
