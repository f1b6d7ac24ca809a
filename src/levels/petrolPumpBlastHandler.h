#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

// The petrol-pump explosion of its level, played once: the blast wrecks the car, and five
// seconds later the pick-up spot appears.
class petrolPumpBlastHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"petrolPumpBlastHandler.ShowLevelObjective"};

    static constexpr float kBlastTime = 5.0f; // seconds from the blast to the pick-up spot

    engine::Ref<engine::GameObject> explosionParticles;
    engine::Ref<engine::GameObject> repairedCar;
    engine::Ref<engine::GameObject> damagedCar;
    engine::Ref<engine::GameObject> pickingSpot;
    engine::Ref<engine::GameObject> cutSceneCam;

    void onStart() override;

    static void describe(engine::TypeBuilder<petrolPumpBlastHandler>& type);

private:
    engine::Routine PlayScene();
};
