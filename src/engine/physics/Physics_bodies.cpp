/*
 * Moves the bodies during a step, in two phases. integrate runs first and turns forces, gravity
 * and drag into velocity and then position; once touches are found, separate pushes bodies out of
 * each solid contact and removes the velocity into it. Both move bodies through the transform's
 * setter.
 */
#include "engine/physics/Physics.h"

#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {
namespace {
bool isDynamic(const Rigidbody* body) {
    return body && !body->isKinematic;
}
float inverseMass(const Rigidbody& body) {
    return body.mass > 0.0f ? 1.0f / body.mass : 0.0f;
}
void moveBy(Rigidbody& body, const glm::vec3& offset) {
    Transform& t = body.transform();
    t.setPosition(t.position() + offset);
}
} // namespace

void Physics::integrate(float dt) {
    for (const auto& ref : bodies_) {
        Rigidbody* body = ref.get();
        if (!body)
            continue;
        // Taken before the kinematic test, so a kinematic body drops its force too instead of
        // saving it up until it becomes dynamic.
        const glm::vec3 force = std::exchange(body->force_, glm::vec3(0.0f));
        if (body->isKinematic)
            continue;
        glm::vec3 acceleration = body->useGravity ? gravity : glm::vec3(0.0f);
        if (body->mass > 0.0f)
            acceleration += force / body->mass;
        // Velocity changes before position: from rest, gravity -9.81 with dt 0.02 gives -0.1962
        // and a move of about -0.0039 in the same step.
        body->velocity += acceleration * dt;
        // Clamped because a large drag would reverse the motion: drag 60 at dt 0.02 gives 1 - 1.2
        // = -0.2, taken as 0.
        body->velocity *= std::max(0.0f, 1.0f - body->drag * dt);
        moveBy(*body, body->velocity * dt);
    }
}

// One pass per step, on the shapes found before any push: enough to rest and to stop.
void Physics::separate(const Touch& touch) {
    Rigidbody* bodyA = touch.bodyA;
    Rigidbody* bodyB = touch.bodyB;
    const bool dynamicA = isDynamic(bodyA);
    const bool dynamicB = isDynamic(bodyB);
    if (!dynamicA && !dynamicB)
        return;
    float shareA = dynamicA ? inverseMass(*bodyA) : 0.0f;
    float shareB = dynamicB ? inverseMass(*bodyB) : 0.0f;
    // Shares follow inverse mass: masses 1 and 3 at depth 0.4 move 0.3 and 0.1. When no dynamic
    // body has a positive mass the total would be zero and divide the push, so the dynamic ones
    // share equally.
    if (shareA + shareB <= 0.0f) {
        shareA = dynamicA ? 1.0f : 0.0f;
        shareB = dynamicB ? 1.0f : 0.0f;
    }
    const float total = shareA + shareB;
    const glm::vec3 n = touch.contact.normal; // from a towards b
    const float depth = touch.contact.depth;
    if (dynamicA) {
        moveBy(*bodyA, -n * (depth * shareA / total));
        // The normal points from a to b, so a positive value means A is moving into B. Only that
        // part is removed; sliding and separating motion stay. For B the sign is reversed.
        const float into = glm::dot(bodyA->velocity, n);
        if (into > 0.0f)
            bodyA->velocity -= n * into;
    }
    if (dynamicB) {
        moveBy(*bodyB, n * (depth * shareB / total));
        const float into = glm::dot(bodyB->velocity, n);
        if (into < 0.0f)
            bodyB->velocity -= n * into;
    }
}

} // namespace engine
