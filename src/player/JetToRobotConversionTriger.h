#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

class FlightController;

// On the jet: inside a zone tagged "conversion" (levels 0, 4, 6 and 9 only) the jet is slowed
// to 5 and the conversion button is offered; leaving the zone restores 20 and hides it.
class JetToRobotConversionTriger : public engine::Component {
public:
    static constexpr float kZoneSpeed = 5.0f;
    static constexpr float kCruiseSpeed = 20.0f;

    engine::Ref<FlightController> flightController;
    engine::Ref<engine::GameObject> groundcarbutton;

    static bool isConversionLevel(int level);

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::TypeBuilder<JetToRobotConversionTriger>& type);
};
