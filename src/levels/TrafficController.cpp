/*
 * Pauses a waypoint car and its wheel animations while a tagged body is in the trigger, and
 * resumes them when one leaves. The trigger callbacks share the list inside_, which remembers the
 * colliders that caused a stop even after their tags change. hold and drive act on the car and its
 * wheels together.
 */
#include "levels/TrafficController.h"

#include "engine/Log.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/PointTouch.h"
#include "platform/waypoints/WaypointFollower.h"

#include <algorithm>

bool TrafficController::stopsTraffic(engine::Collider& body) {
    for (const char* tag : {"Player", "Enemy"})
        if (body.gameObject().compareTag(tag) || PointTouch::bodyOf(body).compareTag(tag))
            return true;
    return false;
}

bool TrafficController::isInside(const engine::Collider& body) const {
    return std::any_of(inside_.begin(), inside_.end(),
                       [&](const engine::Ref<engine::Collider>& in) { return in == &body; });
}

void TrafficController::forget(const engine::Collider& body) {
    // Also sweeps out references whose collider no longer exists, whichever body is being
    // forgotten.
    std::erase_if(inside_,
                  [&](const engine::Ref<engine::Collider>& in) { return !in || in == &body; });
}

void TrafficController::onTriggerEnter(engine::Collider& other) {
    if (!stopsTraffic(other))
        return;
    log().write("enter men");
    if (!isInside(other))
        inside_.emplace_back(&other);
    hold();
}

void TrafficController::onTriggerStay(engine::Collider& other) {
    if (stopsTraffic(other)) {
        // Catches a body that gained its tag while inside, or one still inside after onDeactivate
        // emptied the list.
        if (!isInside(other))
            inside_.emplace_back(&other);
        hold();
    } else if (isInside(other)) {
        // Killed inside: it will never leave as a "Player" or an "Enemy".
        forget(other);
        drive();
    }
}

// Also reached when a body is deactivated or destroyed inside: the physics ends its pairs.
void TrafficController::onTriggerExit(engine::Collider& other) {
    // Read before forget removes the entry; afterwards the answer would be false.
    const bool stoppedUs = isInside(other);
    forget(other);
    // The tag test covers a tagged body that is not in the list, for example after it was cleared.
    if (stoppedUs || stopsTraffic(other))
        drive();
}

void TrafficController::onDeactivate() {
    // Exits of pairs ended while the car is hidden do not reach it.
    inside_.clear();
}

void TrafficController::hold() {
    if (WaypointFollower* follower = car.get())
        follower->Pause();
    for (const auto& wheel : wheelAnims)
        if (engine::ClipPlayer* player = wheel.get())
            player->stop();
}

void TrafficController::drive() {
    if (WaypointFollower* follower = car.get())
        follower->Resume();
    // The clip list is checked first because front() on an empty vector is undefined.
    for (const auto& wheel : wheelAnims)
        if (engine::ClipPlayer* player = wheel.get(); player && !player->clips.empty())
            player->play(player->clips.front());
}

void TrafficController::describe(engine::TypeBuilder<TrafficController>& type) {
    type.field("car", &TrafficController::car)
        .required()
        .field("wheelAnims", &TrafficController::wheelAnims);
}

ENGINE_COMPONENT(TrafficController);
