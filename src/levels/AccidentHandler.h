#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

class WaypointFollower;

// The road-accident scene of its level, replayed each time its object becomes active: the slow
// car drives off, the crash sound leads the hit by half a second, and after the hit the staged
// cars give way to the wreck, the dying person and the pick-up spot.
class AccidentHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"AccidentHandler.ShowLevelObjective"};

    static constexpr float kCrashSoundLead = 0.5f; // seconds the crash sound comes before the hit
    static constexpr float kWreckDelay = 1.0f;     // seconds from the hit to the wreck

    engine::Ref<engine::GameObject> fastCar;
    engine::Ref<WaypointFollower> slowCar;
    engine::Ref<engine::GameObject> hitParticle;
    engine::Ref<engine::GameObject> dyingPerson;
    engine::Ref<engine::GameObject> damagedCar;
    engine::Ref<engine::GameObject> cutSceneCam;
    engine::Ref<engine::GameObject> dummySpot;
    float timeDelay = 0.0f; // seconds before the slow car starts
    float timeOfHit = 0.0f; // seconds from the slow car's start to the hit

    void onActivate() override;

    static void describe(engine::TypeBuilder<AccidentHandler>& type);

private:
    engine::Routine PlayScene();
};
