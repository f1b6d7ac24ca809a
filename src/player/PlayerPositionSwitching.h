#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

// Switches straight between the robot and the jet: the other body takes the current position,
// a conversion object shows for 4 s, then the other body appears with its camera.
class PlayerPositionSwitching : public engine::Component {
public:
    static constexpr double kConversionSeconds = 4.0;

    engine::Ref<engine::GameObject> robot;
    engine::Ref<engine::GameObject> jet;
    engine::Ref<engine::GameObject> jetcam;
    engine::Ref<engine::GameObject> robotcam;
    engine::Ref<engine::GameObject> robotToJet;
    engine::Ref<engine::GameObject> jetToRobot;

    void ConvertyToJet();
    void ConvertyToRobot();
    void GetCurrentRobotPosition();
    void GetCurrentJetPosition();

    static void describe(engine::TypeBuilder<PlayerPositionSwitching>& type);

private:
    engine::Routine handOver(engine::Ref<engine::GameObject> from,
                             engine::Ref<engine::GameObject> fromCam,
                             engine::Ref<engine::GameObject> shown,
                             engine::Ref<engine::GameObject> to,
                             engine::Ref<engine::GameObject> toCam);
};
