#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {
class AudioSource;
}

// The flight kit's damage record of an aircraft. Each hit plays one of the hit sounds and takes
// the damage off the hit points; the player's jet (it carries a FlightController) then steps the
// HUD's jet bar down through the gameplay controller. At 0 hit points or below the aircraft is
// destroyed, once: the failure reason becomes 1, an aircraft tagged "Enemy" counts as a kill,
// and the player's jet fails the level.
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

    bool destroyed_ = false;
};
