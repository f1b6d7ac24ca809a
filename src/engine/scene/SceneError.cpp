/*
 * Joins the parts of a load failure into one report line and escapes its control characters before
 * std::runtime_error stores it.
 */
#include "engine/scene/SceneError.h"

#include "engine/QuotedInput.h"

namespace engine {
namespace {
std::string compose(const std::string& file, const std::string& object, const std::string& field,
                    const std::string& what) {
    std::string line = file;
    if (!object.empty())
        line += ": " + object;
    if (!field.empty())
        line += ": field \"" + field + "\"";
    // File a.json, no object, field x and problem "bad" give: a.json: field "x": bad.
    return line + ": " + what;
}
} // namespace

SceneError::SceneError(const std::string& what) : std::runtime_error(escapeControls(what)) {}

SceneError::SceneError(const std::string& file, const std::string& object, const std::string& field,
                       const std::string& what)
    : std::runtime_error(escapeControls(compose(file, object, field, what))) {}

} // namespace engine
