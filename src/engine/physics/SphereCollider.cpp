/*
 * Turns a sphere component into the world-space shape that the physics tests work on, and
 * describes its radius to the component system.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>

namespace engine {

Shape SphereCollider::worldShape() const {
    const Transform& t = transform();
    // Mirrored axes count by size: scale (-3, 1, 2) with radius 0.5 gives a world radius of 1.5.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const float largest = std::max(scale.x, std::max(scale.y, scale.z));
    return Sphere{t.transformPoint(center), std::abs(radius) * largest};
}

glm::vec4 SphereCollider::shapeFields() const {
    return glm::vec4(radius, 0.0f, 0.0f, 0.0f);
}

std::string SphereCollider::fieldProblem() const {
    return radius < 0 ? "negative radius read as its magnitude" : std::string{};
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
    describeCommon(type);
    type.field("radius", &SphereCollider::radius);
}

ENGINE_COMPONENT(SphereCollider);

} // namespace engine
