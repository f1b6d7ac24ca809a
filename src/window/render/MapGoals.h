#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Component;
}

namespace window {

// Where the minimap marks the goal a component stands for, if it stands for one: a pick-up or
// drop point at its map marker while that marker is active, a final spot or destination where
// it stands. Callers pass active components only: an inactive point is no goal yet.
std::optional<glm::vec3> goalPointOf(const engine::Component& component);

} // namespace window
