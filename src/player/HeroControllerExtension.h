#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"
#include "platform/character/FlyEffects.h"
#include "platform/npc/PlayerBody.h"

#include <vector>

namespace engine {
class AudioSource;
}

// The game's component beside the character controller on the robot body: the robot's health,
// its weapons and fly particles, and the hooks its animation clips call. The character
// controller switches its fly particles; NPC shots hurt only the body that carries it.
class HeroControllerExtension : public engine::Component,
                                public platform::FlyEffects,
                                public platform::PlayerBody {
public:
    float healthLeft = 100.0f;  // 0 <= healthLeft <= totalHealth after any change made here
    float totalHealth = 100.0f; // above 0: checked at load
    engine::Ref<engine::GameObject> miniGun;
    engine::Ref<engine::GameObject> miniGun2;
    engine::Ref<engine::GameObject> rocketLauncher;
    std::vector<engine::Ref<engine::GameObject>> flyParticles;
    engine::Ref<engine::AudioSource> metalSound;

    using NormalizedHealth = engine::Channel<float>;
    static inline NormalizedHealth NormalizedHealthLeft{
        "HeroControllerExtension.NormalizedHealthLeft"};
    using PickedUpPerson = engine::Channel<>;
    static inline PickedUpPerson HasPickedUpPerson{"HeroControllerExtension.HasPickedUpPerson"};
    using SwitchPerson = engine::Channel<>;
    static inline SwitchPerson SwitchPersons{"HeroControllerExtension.SwitchPersons"};
    using LandingEffect = engine::Channel<>;
    static inline LandingEffect OnLandingEffect{"HeroControllerExtension.OnLandingEffect"};

    // Ignored once the level has been completed or failed.
    void ApplyDamage(float damage);
    // Heals up to totalHealth, also after the level has ended.
    void AddHealth(float amount);
    float normalizeHealth() const;
    void ShowWeaponary();
    void SetFlyParticles(bool check) override;

    // Animation hooks, called by the robot's clips at their keyed moments.
    void pickupAnimHandler();
    void HasPickedUp();
    void SwitchPersonInHand();
    void HandleLandingEffect();

    static void describe(engine::TypeBuilder<HeroControllerExtension>& type);

private:
    void reportHealth();
};
