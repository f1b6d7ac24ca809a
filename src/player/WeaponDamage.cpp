/*
 * Routes a weapon hit to whichever damage component the target has, trying the NPC one first and
 * the aircraft one second. Both functions search in the same order, so the hit points read belong
 * to the component that `apply` would damage.
 */
#include "player/WeaponDamage.h"

#include "engine/GameObject.h"
#include "platform/flight/AircraftDamage.h"
#include "platform/npc/NpcDamage.h"

bool WeaponDamage::apply(engine::GameObject& target, float amount, engine::GameObject* attacker) {
    if (auto* npc = NpcDamage::find(target)) {
        NpcHit hit;
        hit.amount = amount;
        hit.attacker = attacker;
        npc->Damage(hit);
        return true;
    }
    // An enemy aircraft carries the flight kit's damage record instead.
    if (auto* aircraft = AircraftDamage::find(target)) {
        // The attacker is not passed on here; only the NPC path records it.
        aircraft->ApplyDamage(amount);
        return true;
    }
    return false;
}

bool WeaponDamage::hitPointsOf(engine::GameObject& target, float& hitPoints) {
    if (const auto* npc = NpcDamage::find(target)) {
        hitPoints = npc->hitPoints;
        return true;
    }
    if (const auto* aircraft = AircraftDamage::find(target)) {
        hitPoints = aircraft->hitPoints;
        return true;
    }
    // `hitPoints` is left untouched here, so check the result before using it.
    return false;
}
