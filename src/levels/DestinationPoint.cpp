#include "levels/DestinationPoint.h"

#include "engine/scene/ComponentRegistry.h"
#include "hud/GpUiManager.h"

// Any body counts here, an enemy or a traffic car too.
void DestinationPoint::onTriggerEnter(engine::Collider&) {
    if (GpUiManager* hud = Gpui_Ref.get())
        hud->ShowLevelCompleteDialogue();
    gameObject().setActive(false);
}

void DestinationPoint::describe(engine::TypeBuilder<DestinationPoint>& type) {
    type.field("Gpui_Ref", &DestinationPoint::Gpui_Ref).required();
}

ENGINE_COMPONENT(DestinationPoint);
