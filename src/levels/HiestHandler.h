#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class ClipPlayer;
class ComponentCheck;
} // namespace engine

// The police-station heist of its level. It asks for the objective each time it becomes
// active; the station routine, bound in the scene, swaps the staged criminals (and in a dual
// level the staged officers) for the playable ones, with an officer shot except on levels 12
// and 13.
class HiestHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"HiestHandler.ShowLevelObjective"};

    engine::Ref<engine::GameObject> cutSceneCam;
    engine::Ref<engine::GameObject> dummyCriminals;
    engine::Ref<engine::GameObject> realCriminals;
    float delayTime = 0.0f; // scene data, not read
    bool isDualLevel = false;
    engine::Ref<engine::GameObject> dummyOfficers; // dual levels only
    engine::Ref<engine::GameObject> realOfficers;  // dual levels only
    engine::Ref<engine::GameObject> pickingPosition;
    engine::Ref<engine::ClipPlayer> OfficerToDie; // dual levels only

    // Bound in the scene.
    void PoliceStationHandling();
    void ShowPickingPosition();
    void SetSound(bool check);

    void onActivate() override;

    static void describe(engine::TypeBuilder<HiestHandler>& type);
    static void validate(const HiestHandler& handler, const engine::ComponentCheck& check);

private:
    engine::Routine StationRoutine();
};
