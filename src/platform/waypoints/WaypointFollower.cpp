/*
 * Moves an object from point to point under a small state machine. onFrame counts down a timed
 * pause, then spends the frame's travel distance on one or more legs. arriveAt chooses the next
 * target or the end before it makes the scene-bound calls, so these may pause, stop or restart the
 * path, and the loop sees the new state before its next leg.
 */
#include "platform/waypoints/WaypointFollower.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/waypoints/Waypoint.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

void WaypointFollower::StartMoving() {
    target_ = 0;
    pauseLeft_ = 0.0;
    // An empty path ends at once, without onPathEnd.
    state_ = waypoints.empty() ? State::Ended : State::Moving;
}

void WaypointFollower::PauseFor(float seconds) {
    // A paused path is accepted too, and the newer pause replaces the older: a timed one can
    // shorten an unlimited one.
    if (state_ != State::Moving && state_ != State::Paused)
        return;
    state_ = State::Paused;
    pauseLeft_ = seconds > 0.0f ? seconds : 0.0;
}

void WaypointFollower::Pause() {
    if (state_ != State::Moving && state_ != State::Paused)
        return;
    state_ = State::Paused;
    // Negative means no limit, since onFrame counts down only from zero or more.
    pauseLeft_ = -1.0;
}

void WaypointFollower::Resume() {
    if (state_ == State::Paused)
        state_ = State::Moving;
}

void WaypointFollower::Stop() {
    state_ = State::Idle;
}

void WaypointFollower::onActivate() {
    if (startOnActivate)
        StartMoving();
}

void WaypointFollower::onFrame() {
    if (state_ == State::Paused && pauseLeft_ >= 0.0) {
        pauseLeft_ -= time().delta;
        if (pauseLeft_ <= 0.0)
            state_ = State::Moving;
    }
    // A distance budget shared by the legs: at speed 5 and 0.1 s it is 0.5, so a point 0.2 away is
    // reached and 0.3 goes into the next leg.
    double travel = speed * time().delta;
    // Each point is reached at most once a frame, so points in one place cannot spin forever.
    for (std::size_t reached = 0; state_ == State::Moving && reached <= waypoints.size();
         ++reached) {
        Waypoint* point = waypoints[target_].get();
        if (!point) { // destroyed since the load: passed over without its calls
            arriveAt(target_);
            continue;
        }
        const glm::vec3 from = transform().position();
        const glm::vec3 to = point->transform().position();
        const glm::vec3 way = to - from;
        const double distance = glm::length(way);
        // Only x and z count, which keeps the object upright on slopes; a point straight above or
        // below leaves the rotation alone.
        if (faceDirection && glm::length(glm::vec2(way.x, way.z)) > 1e-4f)
            transform().setRotation(
                glm::quatLookAtLH(glm::normalize(glm::vec3(way.x, 0.0f, way.z)), {0, 1, 0}));
        // Being greater than the budget, the distance cannot be zero in the division below.
        if (distance > travel) {
            transform().setPosition(from + way * static_cast<float>(travel / distance));
            return;
        }
        transform().setPosition(to);
        travel -= distance;
        arriveAt(target_);
    }
}

// With three points, index 2 leads back to 0 when looping; otherwise the target stays at 2 and the
// state becomes Ended.
void WaypointFollower::arriveAt(std::size_t index) {
    const bool last = index + 1 == waypoints.size();
    if (last && !loop)
        state_ = State::Ended;
    else
        target_ = (index + 1) % waypoints.size();
    if (Waypoint* point = waypoints[index].get())
        point->onReached.invoke();
    // A call of the waypoint may have started the path again.
    if (last && !loop && state_ == State::Ended)
        onPathEnd.invoke();
}

void WaypointFollower::validate(const WaypointFollower& follower,
                                const engine::ComponentCheck& check) {
    // The item numbers in these messages count from 1, so index 0 is reported as item 1.
    if (follower.waypoints.empty())
        check.fail("waypoints", "a path needs at least one waypoint");
    if (const auto item = check.nullItem("waypoints"))
        check.fail("waypoints", "item " + std::to_string(*item + 1) + " names no waypoint");
    if (const auto item = check.repeatedItem("waypoints"))
        check.fail("waypoints",
                   "item " + std::to_string(*item + 1) + " repeats an earlier waypoint");
}

void WaypointFollower::describe(engine::TypeBuilder<WaypointFollower>& type) {
    type.field("waypoints", &WaypointFollower::waypoints)
        .field("speed", &WaypointFollower::speed)
        .positive()
        .field("loop", &WaypointFollower::loop)
        .field("startOnActivate", &WaypointFollower::startOnActivate)
        .field("faceDirection", &WaypointFollower::faceDirection)
        .field("onPathEnd", &WaypointFollower::onPathEnd)
        .validate(&WaypointFollower::validate)
        .op("StartMoving", &WaypointFollower::StartMoving)
        .op("PauseFor", &WaypointFollower::PauseFor)
        .op("Pause", &WaypointFollower::Pause)
        .op("Resume", &WaypointFollower::Resume)
        .op("Stop", &WaypointFollower::Stop);
}

ENGINE_COMPONENT(WaypointFollower);
