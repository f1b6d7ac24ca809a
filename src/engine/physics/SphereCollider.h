#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` about `center`; the radius follows the largest scale axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Shape worldShape() const override;
    static void describe(TypeBuilder<SphereCollider>& type);

protected:
    std::string fieldProblem() const override;
    glm::vec4 shapeFields() const override;
};

} // namespace engine
