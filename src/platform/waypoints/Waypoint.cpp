/*
 * Registers the waypoint and binds its event for scene data.
 */
#include "platform/waypoints/Waypoint.h"

#include "engine/scene/ComponentRegistry.h"

void Waypoint::describe(engine::TypeBuilder<Waypoint>& type) {
    type.field("onReached", &Waypoint::onReached);
}

ENGINE_COMPONENT(Waypoint);
