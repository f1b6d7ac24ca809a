#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

// The attack of an enemy soldier or robot: once the player's active body (tagged "Player") is
// within `sightRange` it walks towards it on the ground plane until within `attackRange`, then
// shoots every `fireInterval` seconds along a line test from its muzzle. A shot counts only when
// the line first meets a collider tagged "Player" whose object carries a platform::PlayerBody:
// it raises ConsumePlayerHealth with a damage drawn from [damage, 2 * damage]. Every shot plays
// the enemy fire sound (platform::CombatSounds), hit or miss, and shows a copy of `muzzleFlash`
// (if set) at the muzzle for `flashTime` seconds. A dead NPC (see NpcDamage) does nothing.
class NpcAttack : public engine::Component {
public:
    float damage = 2.0f; // d: each hit deals d to 2d
    float sightRange = 40.0f;
    float attackRange = 15.0f;
    float moveSpeed = 3.0f;                 // units per second
    float fireInterval = 1.0f;              // seconds between shots
    float aimHeight = 1.0f;                 // above the target's origin
    engine::Ref<engine::GameObject> muzzle; // none: `aimHeight` above its own origin
    engine::TemplateRef muzzleFlash;
    float flashTime = 0.08f; // seconds of game time

    using ConsumeHealth = engine::Channel<float>;
    static inline ConsumeHealth ConsumePlayerHealth{"NpcAttack.ConsumePlayerHealth"};

    // One shot at `target` now, whatever the range and timer.
    void Shoot(engine::GameObject& target);
    int shotsFired() const { return shots_; }

    void onFrame() override;

    static void describe(engine::TypeBuilder<NpcAttack>& type);

private:
    engine::GameObject* nearestPlayer() const;
    glm::vec3 shotOrigin() const;
    void showFlash(const glm::vec3& at);

    float cooldown_ = 0.0f;
    int shots_ = 0;
};
