/*
 * Enables the referenced box collider on entry, whatever the entering body is; it does not switch
 * it off again, and a repeat entry just enables it once more.
 */
#include "levels/EdgeClimbTriggerActivate.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) {
    if (engine::BoxCollider* trigger = triggerToActivate.get())
        trigger->setEnabled(true);
}

void EdgeClimbTriggerActivate::describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& type) {
    type.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate).required();
}

ENGINE_COMPONENT(EdgeClimbTriggerActivate);
