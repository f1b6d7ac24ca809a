/*
 * Ties a collider's life to the physics: activating registers it, deactivating removes it, and
 * destroying makes the physics forget it.
 */
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The search starts at the object itself and passes over inactive or disabled bodies, so an
// enabled one further up can still be found.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* object = &gameObject(); object; object = object->parent())
        for (const auto& component : object->components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get());
                body && body->isActiveAndEnabled())
                return body;
    return nullptr;
}

void Collider::onActivate() {
    // A field problem is only logged; the collider is registered all the same.
    if (const std::string problem = fieldProblem(); !problem.empty())
        log().write((typeName().empty() ? "Collider" : typeName()) + " on " + gameObject().path() +
                    ": " + problem);
    engine().physics().addCollider(*this);
}

void Collider::onDeactivate() {
    engine().physics().removeCollider(*this);
}

void Collider::onDestroy() {
    engine().physics().forgetCollider(*this);
}

} // namespace engine
