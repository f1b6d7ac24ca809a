#pragma once
#include "engine/scene/ComponentRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Engine;
class GameObject;

// Builds a copy of a template under `parent` (nullptr: a root of the active scene), its root
// at the given world pose, with references inside the copy pointing into the copy. Nothing of
// it activates until it is complete; the root keeps the template's own active flag.
// An empty template gives an empty object and a log line, and so does a copy the system has
// no memory for (nothing of it is left behind).
GameObject& instantiate(Engine& engine, const TemplateRef& source, GameObject* parent,
                        glm::vec3 position, glm::quat rotation);
// The same, with the root at the template's own local pose.
GameObject& instantiate(Engine& engine, const TemplateRef& source, GameObject* parent = nullptr);

} // namespace engine
