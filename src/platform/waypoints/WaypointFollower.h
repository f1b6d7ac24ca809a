#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <cstddef>

#include <vector>

class Waypoint;
namespace engine {
class ComponentCheck;
}

// Moves its object along a path of waypoints at a constant speed, facing the way it goes.
// Reaching a waypoint makes the waypoint's `onReached` calls; after the last one the follower
// goes round again from the first when `loop` is set, and otherwise ends and makes `onPathEnd`.
// A path with no points, a point listed twice in a row or round the loop, or a speed of 0 or
// less fails the scene load.
class WaypointFollower : public engine::Component {
public:
    enum class State { Idle, Moving, Paused, Ended };

    // --- Scene fields ------------------------------------------------------------------------
    std::vector<engine::Ref<Waypoint>> waypoints;
    float speed = 5.0f;           // units per second
    bool loop = false;            // after the last point, head for the first again
    bool startOnActivate = false; // start moving each time the object becomes active
    bool faceDirection = true;    // turn the object towards the point it heads for
    engine::Event onPathEnd;      // the last point of a path that does not loop is reached

    // --- Operations (also bindable in scene data) -------------------------------------------
    // Head for the first waypoint from where the object stands. Restarts a path already run.
    void StartMoving();
    // Stand still for `seconds` of game time, then go on; 0 or less goes on next frame.
    // A pause while idle or ended does nothing.
    void PauseFor(float seconds);
    // Stand still until Resume or StartMoving.
    void Pause();
    // Go on after a pause of either kind; does nothing unless paused.
    void Resume();
    // Stop where the object stands; only StartMoving moves it again.
    void Stop();

    State state() const { return state_; }
    bool isMoving() const { return state_ == State::Moving; }
    // Index into `waypoints` of the point being headed for (or reached last, once ended).
    std::size_t targetIndex() const { return target_; }

    static void describe(engine::TypeBuilder<WaypointFollower>& type);
    static void validate(const WaypointFollower& follower, const engine::ComponentCheck& check);

    void onActivate() override;
    void onFrame() override;

private:
    void arriveAt(std::size_t index);

    State state_ = State::Idle;
    std::size_t target_ = 0;
    double pauseLeft_ = 0.0; // game seconds left of a timed pause; below 0: no limit
};
