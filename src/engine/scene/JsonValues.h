#pragma once
#include "engine/scene/SceneFiles.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// Reading plain values out of scene JSON; each throws SceneError (without location) saying
// what was expected and what was found.
std::string describeJson(const SceneFiles::Json& value); // short, for error lines
bool readBool(const SceneFiles::Json& value);
int readInt(const SceneFiles::Json& value);
float readFloat(const SceneFiles::Json& value);
std::string readString(const SceneFiles::Json& value);
glm::vec3 readVec3(const SceneFiles::Json& value);
glm::vec4 readColor(const SceneFiles::Json& value); // [r, g, b, a] or [r, g, b] with alpha 1

} // namespace engine
