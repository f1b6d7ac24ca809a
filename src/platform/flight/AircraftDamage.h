#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {
class AudioSource;
}
namespace platform {
class FlightKitHooks;
}

// The flight kit's damage record of an aircraft. Each hit plays one of the hit sounds and takes
// the damage off the hit points; a hit on the player's jet (it carries a FlightController) is
// then reported to the game. At 0 hit points or below the aircraft is destroyed, once, and the
// game is told which aircraft it was (see platform::FlightKitHooks) before the wreck goes.
class AircraftDamage : public engine::Component {
public:
    float hitPoints = 100.0f;
    std::vector<engine::Ref<engine::AudioSource>> hitSounds;

    void ApplyDamage(float damage);
    bool destroyed() const { return destroyed_; }

    static void describe(engine::TypeBuilder<AircraftDamage>& type);

    // The damage record on the object or its nearest ancestor that has one, or nullptr.
    static AircraftDamage* find(engine::GameObject& object);

private:
    void playHitSound();
    void destroyAircraft();
    platform::FlightKitHooks* hooks() const; // none: the game is not listening

    bool destroyed_ = false;
};
