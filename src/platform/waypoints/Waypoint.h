#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// One point of a waypoint path: the object's world position, and the scene-bound calls made
// when a follower reaches it.
class Waypoint : public engine::Component {
public:
    engine::Event onReached;

    static void describe(engine::TypeBuilder<Waypoint>& type);
};
