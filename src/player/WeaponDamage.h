#pragma once

namespace engine {
class GameObject;
}

// Where the player's weapons put their damage: the NPC damage component of what they hit, or,
// for an enemy without one (an enemy aircraft), its aircraft damage record. A hit on something
// with neither is ignored.
class WeaponDamage {
public:
    // Applies `amount` to the component found on `target` or its nearest ancestor that has one;
    // false when there is none.
    static bool apply(engine::GameObject& target, float amount, engine::GameObject* attacker);
    // The hit points of that component; false when there is none.
    static bool hitPointsOf(engine::GameObject& target, float& hitPoints);
};
