/*
 * Computes world bounds for the shapes, tests bounds for overlap and finds the nearest point on a
 * segment. bounds selects the boundsOf overload from the type the variant holds.
 */
#include "engine/physics/Shapes.h"

namespace engine {

bool Aabb::overlaps(const Aabb& other, float tolerance) const {
    // One axis with a gap wider than the tolerance is enough to prove the boxes apart.
    for (int i = 0; i < 3; ++i)
        if (min[i] > other.max[i] + tolerance || other.min[i] > max[i] + tolerance)
            return false;
    return true;
}

namespace {
Aabb boundsOf(const Sphere& s) {
    return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
}
Aabb boundsOf(const Capsule& c) {
    return {glm::min(c.a, c.b) - glm::vec3(c.radius), glm::max(c.a, c.b) + glm::vec3(c.radius)};
}
Aabb boundsOf(const Box& b) {
    const glm::mat3 axes = glm::mat3_cast(b.rotation);
    glm::vec3 extent{0.0f};
    // Adds up how far each rotated half axis reaches in world x, y and z: half extents of 1 turned
    // 45 degrees about z reach about 1.414 in x and y.
    for (int axis = 0; axis < 3; ++axis)
        extent += glm::abs(axes[axis]) * b.halfExtents[axis];
    return {b.center - extent, b.center + extent};
}
} // namespace

Aabb bounds(const Shape& shape) {
    return std::visit([](const auto& s) { return boundsOf(s); }, shape);
}

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    // Avoids dividing by zero when both ends coincide.
    if (lengthSq <= 1e-12f)
        return a;
    return a + ab * glm::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
}

} // namespace engine
