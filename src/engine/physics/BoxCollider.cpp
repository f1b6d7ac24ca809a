/*
 * Turns the box's local fields into an oriented world box and names the fields the physics should
 * watch for changes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Shape BoxCollider::worldShape() const {
    const Transform& t = transform();
    // Half extents: size (2, 1, 1) under scale (-1, 3, 1) gives (1, 1.5, 0.5).
    return Box{t.transformPoint(center), t.rotation(), glm::abs(size * t.lossyScale()) * 0.5f};
}

glm::vec4 BoxCollider::shapeFields() const {
    return glm::vec4(size, 0.0f);
}

std::string BoxCollider::fieldProblem() const {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        return "negative size read as its magnitude";
    return {};
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    describeCommon(type);
    type.field("size", &BoxCollider::size);
}

ENGINE_COMPONENT(BoxCollider);

} // namespace engine
