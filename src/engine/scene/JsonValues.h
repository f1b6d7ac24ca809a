#pragma once
#include "engine/scene/SceneFiles.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reading plain values out of scene JSON; each throws SceneError (without location) saying
// what was expected and what was found.
std::string describeJson(const SceneFiles::Json& value); // short, for error lines
bool readBool(const SceneFiles::Json& value);
int readInt(const SceneFiles::Json& value);
float readFloat(const SceneFiles::Json& value); // refuses numbers a float cannot hold
std::string readString(const SceneFiles::Json& value);
glm::vec3 readVec3(const SceneFiles::Json& value);
glm::vec4 readColor(const SceneFiles::Json& value); // [r, g, b, a] or [r, g, b] with alpha 1

// Text an error line quotes, cut short with "..." when it is long.
std::string shortForError(std::string_view text);
// `text` in double quotes, cut short like shortForError.
std::string quoteForError(std::string_view text);
// Whether lists and objects sit more than `levels` deep in `value` (a plain value is 0 deep).
// Looks no deeper than that, so any depth is safe to ask about.
bool nestedDeeperThan(const SceneFiles::Json& value, std::size_t levels);

} // namespace engine
