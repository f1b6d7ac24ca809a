#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule `height` long end to end (never shorter than its diameter), about `center`, along
// one local axis of the object.
class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    Direction direction = Direction::Y; // an out-of-range value reads as Y

    Shape worldShape() const override;
    static void describe(TypeBuilder<CapsuleCollider>& type);

protected:
    std::string fieldProblem() const override;
    glm::vec4 shapeFields() const override;
};

} // namespace engine
