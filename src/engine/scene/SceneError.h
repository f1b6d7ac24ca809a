#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A problem with a scene file, carried as the one line a failed load reports:
// `FILE: OBJECT: field "NAME": WHAT`, leaving out the parts that do not apply.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
    SceneError(const std::string& file, const std::string& object, const std::string& field,
               const std::string& what);
};

} // namespace engine
