/*
 * Reacts to the player's first touch by hiding the point's markers and raising OnDropingPosition
 * for its listeners.
 */
#include "levels/DropPerson.h"

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/PointTouch.h"

void DropPerson::onTriggerEnter(engine::Collider& other) {
    if (once || !PointTouch::isPlayer(other))
        return;
    // Set before the announcement, so a further touch returns early. The flag is also a scene
    // field and can start out true.
    once = true;
    if (engine::MeshRenderer* figure = PointTouch::figure(gameObject(), 1, log()))
        figure->setEnabled(false);
    engine::setActive(mapPoint, false);
    if (!OnDropingPosition.empty())
        OnDropingPosition.raise();
}

void DropPerson::describe(engine::TypeBuilder<DropPerson>& type) {
    type.field("mapPoint", &DropPerson::mapPoint).field("once", &DropPerson::once);
}

ENGINE_COMPONENT(DropPerson);
