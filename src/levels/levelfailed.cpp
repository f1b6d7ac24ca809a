#include "levels/levelfailed.h"

#include "engine/scene/ComponentRegistry.h"
#include "hud/GpUiManager.h"
#include "levels/PointTouch.h"

void levelfailed::onTriggerEnter(engine::Collider& other) {
    if (!PointTouch::isPlayer(other))
        return;
    if (GpUiManager* hud = gpUiManager.get())
        hud->ShowLevelFailDialogue();
}

void levelfailed::describe(engine::TypeBuilder<levelfailed>& type) {
    type.field("gpUiManager", &levelfailed::gpUiManager).required();
}

ENGINE_COMPONENT(levelfailed);
