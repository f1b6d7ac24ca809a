#pragma once
#include "engine/Component.h"

#include <glm/glm.hpp>

namespace engine {

template <class C> class TypeBuilder;

// A body the physics moves each fixed step, unless kinematic. Its colliders are the ones on its
// object and on descendants without a body of their own.
class Rigidbody : public Component {
public:
    bool isKinematic = false; // moved by code only: not integrated, never pushed out
    glm::vec3 velocity{0.0f};
    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.0f; // share of the velocity lost per second

    // Accumulated and applied over the next fixed step (velocity += force / mass * dt), then
    // cleared. Ignored, with a log line, when the force is not finite or the mass not positive.
    void addForce(const glm::vec3& force);
    const glm::vec3& pendingForce() const { return force_; }

    // Registration with the physics follows these hooks and nothing else.
    void onActivate() final;
    void onDeactivate() final;

    static void describe(TypeBuilder<Rigidbody>& type);

private:
    friend class Physics;
    glm::vec3 force_{0.0f};
};

} // namespace engine
