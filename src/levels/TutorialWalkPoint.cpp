/*
 * Turns the player's first entry into a trigger volume into one call on the tutorial, chosen by
 * `isLevelComplete`.
 */
#include "levels/TutorialWalkPoint.h"

#include "engine/scene/ComponentRegistry.h"
#include "levels/PointTouch.h"
#include "levels/TutorialHandler.h"

void TutorialWalkPoint::onTriggerEnter(engine::Collider& other) {
    // Other colliders are turned away before `once` is set, so they do not use up the point.
    if (once || !PointTouch::isPlayer(other))
        return;
    // Set before the handler is looked up, so the player's first entry spends the point even when
    // no handler is there.
    once = true;
    TutorialHandler* tutorial = tutorialHandler.get();
    if (!tutorial)
        return;
    if (isLevelComplete)
        tutorial->FinalPointReached();
    else
        tutorial->JoyStickTutorialEnd();
}

void TutorialWalkPoint::describe(engine::TypeBuilder<TutorialWalkPoint>& type) {
    type.field("once", &TutorialWalkPoint::once)
        .field("tutorialHandler", &TutorialWalkPoint::tutorialHandler)
        .required()
        .field("isLevelComplete", &TutorialWalkPoint::isLevelComplete);
}

ENGINE_COMPONENT(TutorialWalkPoint);
