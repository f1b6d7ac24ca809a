/*
 * Drives an enemy's pursuit and fire. Each frame a living one looks for the nearest object tagged
 * "Player" and, if it is in sight range, turns to it and either walks closer or, once near enough
 * with the cooldown run out, calls Shoot. Shoot casts one ray and reports a hit through the
 * ConsumePlayerHealth channel, leaving the health itself to whoever listens. NpcDamage on the same
 * object holds the death state that stops all this.
 */
#include "platform/npc/NpcAttack.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "platform/npc/CombatSounds.h"
#include "platform/npc/NpcDamage.h"
#include "platform/npc/PlayerBody.h"

#include <cmath>
#include <limits>

ENGINE_COMPONENT(NpcAttack);

namespace {
// An approach ends a hair short of or past the range in float steps; both count as arrived.
constexpr float kRangeSlack = 1e-3f;
} // namespace

void NpcAttack::describe(engine::TypeBuilder<NpcAttack>& t) {
    t.field("damage", &NpcAttack::damage)
        .field("sightRange", &NpcAttack::sightRange)
        .field("attackRange", &NpcAttack::attackRange)
        .field("moveSpeed", &NpcAttack::moveSpeed)
        .field("fireInterval", &NpcAttack::fireInterval)
        .positive()
        .field("aimHeight", &NpcAttack::aimHeight)
        .field("muzzle", &NpcAttack::muzzle)
        .field("muzzleFlash", &NpcAttack::muzzleFlash)
        .field("flashTime", &NpcAttack::flashTime);
}

// Compares squared distances, which order the same as real ones without a square root. On a tie
// the earlier candidate stays; with none tagged the result is null.
engine::GameObject* NpcAttack::nearestPlayer() const {
    const glm::vec3 here = transform().position();
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* candidate : engine().findWithTag("Player")) {
        const glm::vec3 offset = candidate->transform().position() - here;
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

glm::vec3 NpcAttack::shotOrigin() const {
    if (const auto* from = muzzle.get())
        return from->transform().position();
    return transform().position() + glm::vec3(0.0f, aimHeight, 0.0f);
}

void NpcAttack::onFrame() {
    if (const auto* health = getComponent<NpcDamage>(); health && health->dead())
        return;
    const float dt = time().deltaTime();
    // Runs before the target and range checks, so the gun also gets ready while nobody is near.
    cooldown_ = cooldown_ > dt ? cooldown_ - dt : 0.0f;
    engine::GameObject* target = nearestPlayer();
    if (!target)
        return;
    glm::vec3 flat = target->transform().position() - transform().position();
    // Height is left out of range and facing: a player 10 units straight overhead is at distance
    // 0.
    flat.y = 0.0f;
    const float distance = glm::length(flat);
    if (distance > sightRange)
        return;
    // Keeps the division from a zero length; the NPC then holds its old facing.
    if (distance > 1e-4f)
        transform().setRotation(glm::quatLookAtLH(flat / distance, glm::vec3(0, 1, 0)));
    if (distance > attackRange + kRangeSlack) {
        // The cap stops the walk at the range's edge: at distance 15.02 with range 15, a 0.05 step
        // is cut to 0.02.
        const float step = std::min(moveSpeed * dt, distance - attackRange);
        transform().setPosition(transform().position() + flat / distance * step);
        return;
    }
    if (cooldown_ <= 0.0f) {
        Shoot(*target);
        cooldown_ = fireInterval;
    }
}

// Under the shooter, so it goes with the body and hides with it; it faces where the shooter does.
void NpcAttack::showFlash(const glm::vec3& at) {
    if (!muzzleFlash)
        return;
    auto& flash =
        engine::instantiate(engine(), muzzleFlash, &gameObject(), at, transform().rotation());
    flash.destroy(flashTime > 0.0f ? flashTime : 0.0);
}

void NpcAttack::Shoot(engine::GameObject& target) {
    // Counted, and the sound played, before the checks below, so a shot with no usable line still
    // counts.
    ++shots_;
    if (auto* sounds = engine().services().get<platform::CombatSounds>())
        sounds->PlayEnemyFireSound();
    const glm::vec3 from = shotOrigin();
    const glm::vec3 aim = target.transform().position() + glm::vec3(0.0f, aimHeight, 0.0f);
    const glm::vec3 line = aim - from;
    const float length = glm::length(line);
    // Written as a negated test so that a NaN length is turned away too.
    if (!(length > 1e-4f) || !std::isfinite(length))
        return;
    showFlash(from);
    // Reach past the aim point, so a target whose collider is beyond its origin still counts.
    const auto hit =
        engine().physics().raycast(from, line / length, length + attackRange, false, &gameObject());
    // Only the first collider on the line matters, so a wall in front of the player takes the
    // shot.
    if (!hit || !hit->gameObject)
        return;
    engine::GameObject& struck = *hit->gameObject.get();
    if (!struck.compareTag("Player") || !struck.getComponent<platform::PlayerBody>())
        return;
    // With damage 2 a hit costs 2 to 4; no random number is drawn when the channel is empty.
    if (!ConsumePlayerHealth.empty())
        ConsumePlayerHealth.raise(random().range(damage, 2.0f * damage));
}
