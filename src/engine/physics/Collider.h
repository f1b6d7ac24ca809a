#pragma once
#include "engine/Component.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <string>

namespace engine {

class Rigidbody;
template <class C> class TypeBuilder;

// Base of BoxCollider, SphereCollider and CapsuleCollider. An active collider takes part in the
// engine's physics; trigger and collision reports reach every active component of its object.
// Sizes follow the object's lossy scale; negative sizes count as their magnitude (and are logged).
class Collider : public Component {
public:
    glm::vec3 center{0.0f}; // offset in the object's local frame
    bool isTrigger = false;

    // The shape in world space, with the object's pose and lossy scale applied.
    virtual Shape worldShape() const = 0;
    // The enabled Rigidbody on this object or on the nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;

    // Registration with the physics follows these hooks and nothing else.
    void onActivate() final;
    void onDeactivate() final;
    void onDestroy() final;

protected:
    // What is wrong with the fields, or empty; logged when the collider activates.
    virtual std::string fieldProblem() const { return {}; }
    // The own fields the world shape is built from besides `center`, to tell when they change.
    virtual glm::vec4 shapeFields() const = 0;

    // Scene fields every collider has.
    template <class C> static void describeCommon(TypeBuilder<C>& type) {
        type.field("center", static_cast<glm::vec3 C::*>(&Collider::center))
            .field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger));
    }

private:
    friend class Physics;
    friend class ColliderIndex;
    std::uint64_t physicsId_ = 0; // registration serial; 0 while not registered
    int physicsSlot_ = -1;        // place in the physics' index; -1 while not registered
};

} // namespace engine
