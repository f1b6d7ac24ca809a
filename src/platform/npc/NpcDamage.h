#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"
#include "platform/npc/NpcHit.h"

// Hit points and death of an enemy soldier or robot. It dies once, at 0 hit points or below:
// it is retagged "Untagged" (weapons no longer find it), EnemyKilled is raised, its attack
// stops, a copy of `deathEffect` (if set) appears where it stood, and the body is removed
// `removeDelay` seconds later. Hits after death are ignored.
class NpcDamage : public engine::Component {
public:
    float hitPoints = 100.0f;
    float removeDelay = 0.0f; // seconds of game time from death to removal
    engine::TemplateRef deathEffect;
    float deathEffectTime = 2.0f; // seconds of game time the effect's copy stays

    using EnemyDied = engine::Channel<>;
    static inline EnemyDied EnemyKilled{"NpcDamage.EnemyKilled"};

    // The damage call; a non-finite or negative amount is ignored.
    void Damage(const NpcHit& hit);
    bool dead() const { return dead_; }

    // The damage component on the object or its nearest ancestor that has one, or nullptr.
    static NpcDamage* find(const engine::GameObject& object);

    static void describe(engine::TypeBuilder<NpcDamage>& type);

private:
    void die();

    bool dead_ = false;
};
