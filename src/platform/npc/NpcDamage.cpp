/*
 * Takes hits off an enemy's health and runs its death once. Damage filters and subtracts, and die
 * then silences the attack, plays the sound, leaves the effect, tells the EnemyKilled listeners
 * and schedules the body's removal, in that order. Weapons can use find to get from a struck child
 * object to the component that owns the health.
 */
#include "platform/npc/NpcDamage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "platform/npc/CombatSounds.h"
#include "platform/npc/NpcAttack.h"

#include <cmath>

ENGINE_COMPONENT(NpcDamage);

void NpcDamage::describe(engine::TypeBuilder<NpcDamage>& t) {
    t.field("hitPoints", &NpcDamage::hitPoints)
        .field("removeDelay", &NpcDamage::removeDelay)
        .field("deathEffect", &NpcDamage::deathEffect)
        .field("deathEffectTime", &NpcDamage::deathEffectTime);
}

NpcDamage* NpcDamage::find(const engine::GameObject& object) {
    for (const engine::GameObject* at = &object; at; at = at->parent())
        if (auto* damage = at->getComponent<NpcDamage>())
            return damage;
    return nullptr;
}

void NpcDamage::Damage(const NpcHit& hit) {
    // The body stays until the end of the frame: hits on it meanwhile must not kill it again.
    if (dead_ || !std::isfinite(hit.amount) || hit.amount < 0.0f)
        return;
    // Health may end below 0: 100 less two hits of 60 gives -20, and the second hit kills.
    hitPoints -= hit.amount;
    if (hitPoints <= 0.0f)
        die();
}

void NpcDamage::die() {
    // Set before anything else, so a listener that deals damage during EnemyKilled cannot start a
    // second death.
    dead_ = true;
    gameObject().setTag("Untagged");
    if (auto* attack = getComponent<NpcAttack>())
        attack->setEnabled(false);
    if (auto* sounds = engine().services().get<platform::CombatSounds>())
        sounds->PlayEnemyDieSound();
    // A scene root, so the effect outlives the body.
    if (deathEffect) {
        auto& effect = engine::instantiate(engine(), deathEffect, nullptr, transform().position(),
                                           transform().rotation());
        effect.destroy(deathEffectTime > 0.0f ? deathEffectTime : 0.0);
    }
    if (!EnemyKilled.empty())
        EnemyKilled.raise();
    gameObject().destroy(removeDelay > 0.0f ? removeDelay : 0.0);
}
