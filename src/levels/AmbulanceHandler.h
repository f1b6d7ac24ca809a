#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

class WaypointFollower;

// The broken-down ambulance of its level, played once: the ambulance stutters twice, stops,
// and its staged copy, the patient, the driver and the pick-up spot take its place.
class AmbulanceHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"AmbulanceHandler.ShowLevelObjective"};

    static constexpr float kDriveTime = 5.0f; // seconds before the engine fails
    static constexpr float kStutterPause =
        0.2f;                                  // each stutter stands the ambulance still this long
    static constexpr float kStutterGap = 0.4f; // seconds from one stutter to the next
    static constexpr float kStandTime = 3.0f;  // seconds from the stop to the hand-over

    engine::Ref<engine::GameObject> patient;
    engine::Ref<engine::GameObject> ambulanceDriver;
    engine::Ref<engine::GameObject> cutSceneCam;
    engine::Ref<engine::GameObject> pickingSpot;
    engine::Ref<WaypointFollower> ambulance;
    engine::Ref<engine::GameObject> dummyAmbulance;

    void onStart() override;

    static void describe(engine::TypeBuilder<AmbulanceHandler>& type);

private:
    engine::Routine PlayScene();
};
