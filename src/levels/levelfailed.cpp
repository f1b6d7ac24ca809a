#include "levels/levelfailed.h"

#include "engine/scene/ComponentRegistry.h"
#include "hud/GpUiManager.h"
#include "levels/PointTouch.h"
#include "state/GameConstants.h"

void levelfailed::onTriggerEnter(engine::Collider& other) {
    if (!PointTouch::isPlayer(other))
        return;
    // The dialog shows the reason last set, which may be another level's: a fail volume is a
    // lost form. A level already ended keeps its own.
    if (!GameConstants::levelComplete && !GameConstants::levelFailed)
        GameConstants::reasonOfFailure = 1;
    if (GpUiManager* hud = gpUiManager.get())
        hud->ShowLevelFailDialogue();
}

void levelfailed::describe(engine::TypeBuilder<levelfailed>& type) {
    type.field("gpUiManager", &levelfailed::gpUiManager).required();
}

ENGINE_COMPONENT(levelfailed);
