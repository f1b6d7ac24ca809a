#pragma once
#include "engine/physics/Shapes.h"

#include <optional>

namespace engine {

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f}; // outward surface normal at `point`
};

// Where a ray from `origin` along unit `direction` first enters the shape within
// `maxDistance`. A ray that starts inside a shape does not hit it.
std::optional<ShapeHit> raycastShape(const Shape& shape, const glm::vec3& origin,
                                     const glm::vec3& direction, float maxDistance);

} // namespace engine
