/*
 * Slows the jet and offers the conversion button for as long as it overlaps a conversion zone,
 * then undoes both on leaving. Entering and leaving share one level and tag test.
 */
#include "player/JetToRobotConversionTriger.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/flight/FlightController.h"
#include "state/GameConstants.h"

ENGINE_COMPONENT(JetToRobotConversionTriger);

void JetToRobotConversionTriger::describe(engine::TypeBuilder<JetToRobotConversionTriger>& t) {
    t.field("flightController", &JetToRobotConversionTriger::flightController)
        .required()
        .field("groundcarbutton", &JetToRobotConversionTriger::groundcarbutton)
        .required();
}

bool JetToRobotConversionTriger::isConversionLevel(int level) {
    return level == 0 || level == 4 || level == 6 || level == 9;
}

void JetToRobotConversionTriger::onTriggerStay(engine::Collider& other) {
    if (!isConversionLevel(GameConstants::currentLevel) ||
        !other.gameObject().compareTag("conversion"))
        return;
    if (auto* flight = flightController.get())
        flight->speed = kZoneSpeed;
    // Stay calls repeat during the overlap, so the button is activated only when it is not showing
    // already.
    if (auto* button = groundcarbutton.get(); button && !button->activeInHierarchy())
        button->setActive(true);
}

void JetToRobotConversionTriger::onTriggerExit(engine::Collider& other) {
    if (!isConversionLevel(GameConstants::currentLevel) ||
        !other.gameObject().compareTag("conversion"))
        return;
    // Restores the fixed cruise speed, not the speed on entry: a jet that came in at 30 leaves at
    // 20.
    if (auto* flight = flightController.get())
        flight->speed = kCruiseSpeed;
    engine::setActive(groundcarbutton, false);
}
