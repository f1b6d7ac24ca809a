/*
 * Latches a drop point on the player's first touch, then hides its figure and marker before
 * raising the event.
 */
#include "levels/DropPerson.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/PointTouch.h"

void DropPerson::onTriggerEnter(engine::Collider& other) {
    if (once || !PointTouch::isPlayer(other))
        return;
    // Set first, so another of the player's colliders entering later returns above.
    once = true;
    PointTouch::hideFigure(gameObject(), 1, log());
    engine::setActive(mapPoint, false);
    if (!OnDropingPosition.empty())
        OnDropingPosition.raise();
}

void DropPerson::describe(engine::TypeBuilder<DropPerson>& type) {
    type.field("mapPoint", &DropPerson::mapPoint).field("once", &DropPerson::once);
}

ENGINE_COMPONENT(DropPerson);
