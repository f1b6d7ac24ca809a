#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {
class Animator;
class ClipPlayer;
class ComponentCheck;
} // namespace engine
class WaypointFollower;

// The person hit by a car in its level, played once: the person walks out, is hit and
// stumbles, the car's wheels stop, and the injured person and the pick-up spot take over. The
// passing traffic car is held back until the scene is over.
class PersonHitHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"PersonHitHandler.ShowLevelObjective"};

    static constexpr float kAfterHit = 6.0f; // seconds from the hit to the hand-over

    engine::Ref<engine::GameObject> walkingPerson;
    engine::Ref<engine::GameObject> pickingSpot;
    engine::Ref<engine::GameObject> cutSceneCam;
    std::vector<engine::Ref<engine::ClipPlayer>> wheelAnims;
    float hitDelay = 0.0f;                               // seconds of walking before the hit
    float walkingDelay = 0.0f;                           // seconds before the person sets off
    engine::Ref<engine::Animator> walk;                  // taken from walkingPerson at start
    engine::Ref<WaypointFollower> walkingPersonMovement; // taken from walkingPerson at start
    engine::Ref<engine::GameObject> realInjuredPerson;
    engine::Ref<engine::GameObject> trafficCar;

    void onCreate() override;
    void onStart() override;

    static void describe(engine::TypeBuilder<PersonHitHandler>& type);
    static void validate(const PersonHitHandler& handler, const engine::ComponentCheck& check);

private:
    engine::Routine PlayScene();
};
