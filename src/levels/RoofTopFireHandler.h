#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

// The roof-top fire of its level, played once: after `delay` the staged ambulance and fire
// engine give way to the playable ones, the people on the roof and the pick-up point.
class RoofTopFireHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"RoofTopFireHandler.ShowLevelObjective"};

    engine::Ref<engine::GameObject> pickingPoint;
    engine::Ref<engine::GameObject> cutSceneCam;
    engine::Ref<engine::GameObject> dummyAmbulance;
    engine::Ref<engine::GameObject> dummyFireCar;
    engine::Ref<engine::GameObject> realAmbulance;
    engine::Ref<engine::GameObject> realFireCar;
    engine::Ref<engine::GameObject> characters;
    float delay = 0.0f; // seconds of the staged scene

    void onStart() override;

    static void describe(engine::TypeBuilder<RoofTopFireHandler>& type);

private:
    engine::Routine PlayScene();
};
