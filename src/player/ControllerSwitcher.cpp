/*
 * Hides the referenced control set each time this object is activated; deactivating it does not
 * bring the other set back.
 */
#include "player/ControllerSwitcher.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/GameObject.h"

ENGINE_COMPONENT(ControllerSwitcher);

void ControllerSwitcher::describe(engine::TypeBuilder<ControllerSwitcher>& type) {
    type.field("GroundCarControls", &ControllerSwitcher::GroundCarControls).required();
}

void ControllerSwitcher::onActivate() {
    engine::setActive(GroundCarControls, false);
}
