#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box of `size` about `center`, in the object's frame.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    Shape worldShape() const override;
    static void describe(TypeBuilder<BoxCollider>& type);

protected:
    std::string fieldProblem() const override;
    glm::vec4 shapeFields() const override;
};

} // namespace engine
