/*
 * Turns a held trigger into timed shots. FireDown and FireUp only set the firing state and the
 * effects; onFrame counts the cooldown down and, when it runs out, shoots once from each muzzle
 * that still exists. Each shot picks its own target, tests a line and passes damage to the struck
 * aircraft's AircraftDamage record.
 */
#include "platform/flight/JetWeapons.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "platform/flight/AircraftDamage.h"

#include <cmath>

void JetWeapons::FireDown() {
    firing_ = true;
    showFiringEffects(true);
}

void JetWeapons::FireUp() {
    firing_ = false;
    // Clearing the wait lets the next press shoot on its first frame with time to count, so quick
    // tapping can beat fireInterval.
    cooldown_ = 0.0f;
    showFiringEffects(false);
}

void JetWeapons::showFiringEffects(bool on) {
    for (const auto& effect : firingEffects)
        engine::setActive(effect, on);
}

void JetWeapons::onDeactivate() {
    FireUp(); // a jet that leaves stops shooting
}

void JetWeapons::onFrame() {
    if (!firing_)
        return;
    cooldown_ -= time().deltaTime();
    if (cooldown_ > 0.0f)
        return;
    // Adding to the remainder keeps the average rate: with an interval of 0.1, a cooldown of 0.02
    // and a 0.05 s frame give -0.03, then 0.07 until the next shot.
    cooldown_ += fireInterval > 0.0f ? fireInterval : 0.0f;
    if (cooldown_ < 0.0f)
        cooldown_ = 0.0f; // a long frame fires once, not a burst
    bool anyMuzzle = false;
    for (const auto& muzzle : muzzles)
        if (engine::GameObject* at = muzzle.get()) {
            shoot(*at);
            anyMuzzle = true;
        }
    if (!anyMuzzle)
        shoot(gameObject());
    if (engine::AudioSource* sound = fireSound.get())
        sound->playOneShot();
}

engine::GameObject* JetWeapons::aimTarget(const glm::vec3& from, const glm::vec3& heading) const {
    const float cosCone = std::cos(glm::radians(aimCone));
    engine::GameObject* best = nullptr;
    // Starting at range makes one comparison both the reach limit and the search for the nearest.
    float bestDistance = range;
    for (engine::GameObject* enemy : engine().findWithTag("Enemy")) {
        const AircraftDamage* record = enemy->getComponent<AircraftDamage>();
        if (!record || record->destroyed())
            continue;
        const glm::vec3 offset = enemy->transform().position() - from;
        const float distance = glm::length(offset);
        // The lower bound also keeps the division below away from zero.
        if (distance < 1e-3f || distance > bestDistance)
            continue;
        // Needs a unit heading. At 12 degrees the limit is about 0.978, so an enemy 10 degrees off
        // (0.985) passes.
        if (glm::dot(offset / distance, heading) < cosCone)
            continue;
        best = enemy;
        bestDistance = distance;
    }
    return best;
}

void JetWeapons::shoot(engine::GameObject& muzzle) {
    // Counts each muzzle's shot, misses included.
    ++shots_;
    const glm::vec3 from = muzzle.transform().position();
    const glm::vec3 heading = transform().forward();
    engine::GameObject* target = aimTarget(from, heading);
    const glm::vec3 direction =
        target ? glm::normalize(target->transform().position() - from) : heading;
    const auto hit = engine().physics().raycast(from, direction, range, false, &gameObject());
    if (!hit || !hit->gameObject)
        return;
    if (impact) {
        auto& spark = engine::instantiate(engine(), impact, nullptr, hit->point,
                                          muzzle.transform().rotation());
        spark.destroy(impactLifetime);
    }
    AircraftDamage* record = AircraftDamage::find(*hit->gameObject.get());
    // The tag is read from the record's owner, so a hit on a child object still counts.
    if (record && record->gameObject().compareTag("Enemy"))
        record->ApplyDamage(damage);
}

void JetWeapons::describe(engine::TypeBuilder<JetWeapons>& type) {
    type.field("muzzles", &JetWeapons::muzzles)
        .field("damage", &JetWeapons::damage)
        .field("fireInterval", &JetWeapons::fireInterval)
        .field("range", &JetWeapons::range)
        .field("aimCone", &JetWeapons::aimCone)
        .field("fireSound", &JetWeapons::fireSound)
        .field("firingEffects", &JetWeapons::firingEffects)
        .field("impact", &JetWeapons::impact)
        .field("impactLifetime", &JetWeapons::impactLifetime)
        .op("FireDown", &JetWeapons::FireDown)
        .op("FireUp", &JetWeapons::FireUp);
}

ENGINE_COMPONENT(JetWeapons);
