#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <variant>

namespace engine {

// World-space shapes the physics works on. Colliders build them from their object's pose.

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// The points within `radius` of the segment a..b.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
};

// An oriented box: `halfExtents` along the axes of `rotation`, about `center`.
struct Box {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};
};

using Shape = std::variant<Box, Sphere, Capsule>;

// Surfaces closer than this count as touching, so resting and exactly touching shapes overlap.
inline constexpr float kTouchTolerance = 1e-4f;

// World axis-aligned bounds, for cheap rejection before the exact tests.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool overlaps(const Aabb& other, float tolerance = kTouchTolerance) const;
};

Aabb bounds(const Shape& shape);

// The point of segment a..b nearest to `p`.
glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

} // namespace engine
