/*
 * Carries out a pick-up once, whether the player's touch or a direct call to reach() asks for it.
 */
#include "levels/PickUpHandler.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/PointTouch.h"

void PickUpHandler::onTriggerEnter(engine::Collider& other) {
    if (PointTouch::isPlayer(other))
        reach();
}

void PickUpHandler::reach() {
    if (once)
        return;
    // Latched before the other steps, so a listener that calls reach() again during the raise
    // returns at once.
    once = true;
    engine::setActive(finalSpot, true);
    PointTouch::hideFigure(gameObject(), 1, log());
    engine::setActive(mapPoint, false);
    if (!OnPickingPosition.empty())
        OnPickingPosition.raise();
}

void PickUpHandler::describe(engine::TypeBuilder<PickUpHandler>& type) {
    type.field("finalSpot", &PickUpHandler::finalSpot)
        .required()
        .field("mapPoint", &PickUpHandler::mapPoint)
        .field("once", &PickUpHandler::once);
}

ENGINE_COMPONENT(PickUpHandler);
