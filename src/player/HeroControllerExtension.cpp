/*
 * Holds the robot's health and passes its changes and the animation hooks on to whoever listens.
 * Damage and healing both bound healthLeft first and then go through reportHealth, which raises
 * the remaining share on a static channel, so a listener needs no reference to the component. The
 * pick-up, hand switch and landing hooks work the same way, each raising its own channel when that
 * has listeners. pickupAnimHandler instead acts directly on the character controller.
 */
#include "player/HeroControllerExtension.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/character/ThirdPersonController.h"
#include "state/GameConstants.h"

#include <algorithm>

ENGINE_COMPONENT(HeroControllerExtension);

void HeroControllerExtension::describe(engine::TypeBuilder<HeroControllerExtension>& t) {
    t.field("healthLeft", &HeroControllerExtension::healthLeft)
        .field("totalHealth", &HeroControllerExtension::totalHealth)
        .positive()
        .field("miniGun", &HeroControllerExtension::miniGun)
        .field("miniGun2", &HeroControllerExtension::miniGun2)
        .field("rocketLauncher", &HeroControllerExtension::rocketLauncher)
        .field("flyParticles", &HeroControllerExtension::flyParticles)
        .field("metalSound", &HeroControllerExtension::metalSound)
        .op("ShowWeaponary", &HeroControllerExtension::ShowWeaponary)
        .op("SetFlyParticles", &HeroControllerExtension::SetFlyParticles)
        .op("pickupAnimHandler", &HeroControllerExtension::pickupAnimHandler)
        .op("HasPickedUp", &HeroControllerExtension::HasPickedUp)
        .op("SwitchPersonInHand", &HeroControllerExtension::SwitchPersonInHand)
        .op("HandleLandingEffect", &HeroControllerExtension::HandleLandingEffect);
}

void HeroControllerExtension::ApplyDamage(float damage) {
    if (GameConstants::levelComplete || GameConstants::levelFailed)
        return;
    // With 30 left, a hit of 45 gives max(-15, 0) = 0, so the share reported next is 0 and not
    // negative.
    healthLeft = std::max(healthLeft - damage, 0.0f);
    reportHealth();
    if (auto* sound = metalSound.get())
        sound->play();
}

void HeroControllerExtension::AddHealth(float amount) {
    // With 90 of 100 left, adding 25 gives min(115, 100) = 100. Only the top is bounded here, so
    // the amount must not be negative.
    healthLeft = std::min(healthLeft + amount, totalHealth);
    reportHealth();
}

float HeroControllerExtension::normalizeHealth() const {
    // 45 left of 100 gives 0.45; a total of 0 gives 0 instead of a division by zero.
    return totalHealth > 0.0f ? healthLeft / totalHealth : 0.0f;
}

void HeroControllerExtension::reportHealth() {
    if (!NormalizedHealthLeft.empty())
        NormalizedHealthLeft.raise(normalizeHealth());
}

void HeroControllerExtension::ShowWeaponary() {
    engine::setActive(miniGun, true);
    engine::setActive(miniGun2, true);
    engine::setActive(rocketLauncher, true);
}

void HeroControllerExtension::SetFlyParticles(bool check) {
    for (const auto& particles : flyParticles)
        engine::setActive(particles, check);
}

void HeroControllerExtension::pickupAnimHandler() {
    if (auto* controller = getComponent<ThirdPersonController>()) {
        controller->SetAnimatorBool("PickUp", false);
        controller->SetAnimationSet(ThirdPersonController::AnimationSet::CarryBase);
    }
}

void HeroControllerExtension::HasPickedUp() {
    if (!HasPickedUpPerson.empty())
        HasPickedUpPerson.raise();
}

void HeroControllerExtension::SwitchPersonInHand() {
    if (!SwitchPersons.empty())
        SwitchPersons.raise();
}

void HeroControllerExtension::HandleLandingEffect() {
    if (!OnLandingEffect.empty())
        OnLandingEffect.raise();
}
