#pragma once
#include "engine/physics/Shapes.h"

#include <optional>

namespace engine {

// How two overlapping shapes meet: moving `b` by normal * depth (or `a` by the opposite)
// separates them. `normal` is unit length and points from `a` towards `b`.
struct Contact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

// Exact for every pair of shapes, boxes with their rotation. Touching counts as overlapping.
std::optional<Contact> findContact(const Shape& a, const Shape& b);
bool shapesOverlap(const Shape& a, const Shape& b);

} // namespace engine
