#include "platform/flight/JetFireControl.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/flight/FlightController.h"
#include "platform/flight/JetWeapons.h"

JetWeapons* JetFireControl::guns() {
    if (JetWeapons* set = weapons.get())
        return set;
    // The player's jet is the aircraft with the kit's player control.
    auto* jet = engine().findFirst<FlightController>();
    return jet ? jet->getComponent<JetWeapons>() : nullptr;
}

void JetFireControl::FireDown() {
    JetWeapons* target = guns();
    held_.reset(target);
    if (target)
        target->FireDown();
}

void JetFireControl::FireUp() {
    // Release what the press started, even if the jet has been left meanwhile.
    if (JetWeapons* target = held_ ? held_.get() : guns())
        target->FireUp();
    held_.reset();
}

void JetFireControl::describe(engine::TypeBuilder<JetFireControl>& type) {
    type.field("weapons", &JetFireControl::weapons)
        .op("FireDown", &JetFireControl::FireDown)
        .op("FireUp", &JetFireControl::FireUp);
}

ENGINE_COMPONENT(JetFireControl);
