/*
 * Mirrors ControllerSwitcher for the opposite control set: activation hides the referenced object,
 * and nothing here shows it again later.
 */
#include "player/ControllerSwitcherGC.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/GameObject.h"

ENGINE_COMPONENT(ControllerSwitcherGC);

void ControllerSwitcherGC::describe(engine::TypeBuilder<ControllerSwitcherGC>& type) {
    type.field("FlyingCarControls", &ControllerSwitcherGC::FlyingCarControls).required();
}

void ControllerSwitcherGC::onActivate() {
    engine::setActive(FlyingCarControls, false);
}
