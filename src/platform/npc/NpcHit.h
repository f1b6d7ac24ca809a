#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

// One damage call into an NPC. The player's weapons give no direction, attacker position, hit
// body or body force, and set `fromPlayer`.
struct NpcHit {
    float amount = 0.0f;
    glm::vec3 direction{0.0f};
    glm::vec3 attackerPosition{0.0f};
    engine::GameObject* attacker = nullptr;
    bool fromPlayer = true;
    bool explosion = false;
    engine::Rigidbody* hitBody = nullptr;
    glm::vec3 bodyForce{0.0f};
};
