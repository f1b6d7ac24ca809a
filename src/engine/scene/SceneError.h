#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A problem with a scene file, carried as the one line a failed load reports:
// `FILE: OBJECT: field "NAME": WHAT`, leaving out the parts that do not apply. Control
// characters from names and values are written as \n, \t, \r or \xNN, so the report stays one
// line; backslashes are kept as they are, so wrapping an error in another changes nothing.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what);
    SceneError(const std::string& file, const std::string& object, const std::string& field,
               const std::string& what);
};

} // namespace engine
