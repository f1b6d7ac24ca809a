/*
 * Builds a world capsule, as two segment ends and a radius, from the local fields and the object's
 * pose. Bad field values are reported as text but still yield a usable shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>

namespace engine {
namespace {
// Checks the range because an enum class can hold numbers that none of its names have.
int axisOf(CapsuleCollider::Direction direction) {
    const int axis = static_cast<int>(direction);
    return axis >= 0 && axis <= 2 ? axis : 1;
}
} // namespace

Shape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const int axis = axisOf(direction);
    // A capsule's cross-section stays round, so the larger of the two scales across the axis sets
    // the radius.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float worldRadius = std::abs(radius) * across;
    // Height includes both caps. Radius 0.5 and height 2 along Y under scale (1, 3, 2) give a
    // world radius of 1 and a half segment of 3 - 1 = 2; a capsule too short for its caps becomes
    // a sphere.
    const float halfSegment = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - worldRadius);
    glm::vec3 localAxis{0.0f};
    localAxis[axis] = 1.0f;
    const glm::vec3 worldAxis = t.rotation() * localAxis;
    const glm::vec3 middle = t.transformPoint(center);
    return Capsule{middle - worldAxis * halfSegment, middle + worldAxis * halfSegment, worldRadius};
}

glm::vec4 CapsuleCollider::shapeFields() const {
    return glm::vec4(radius, height, static_cast<float>(direction), 0.0f);
}

std::string CapsuleCollider::fieldProblem() const {
    std::string problem;
    auto add = [&](const char* text) {
        problem += problem.empty() ? text : std::string("; ") + text;
    };
    if (radius < 0)
        add("negative radius read as its magnitude");
    if (height < 0)
        add("negative height read as its magnitude");
    if (axisOf(direction) != static_cast<int>(direction))
        add("direction must be 0 (X), 1 (Y) or 2 (Z); reading it as Y");
    return problem;
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
    describeCommon(type);
    type.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ENGINE_COMPONENT(CapsuleCollider);

} // namespace engine
