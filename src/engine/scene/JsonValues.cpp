#include "engine/scene/JsonValues.h"

#include "engine/scene/SceneError.h"

#include <limits>

namespace engine {
namespace {
constexpr std::size_t kMaxShown = 40;

[[noreturn]] void expected(const char* what, const SceneFiles::Json& value) {
    throw SceneError(std::string("expected ") + what + ", found " + describeJson(value));
}

float number(const SceneFiles::Json& value, const char* what, const SceneFiles::Json& whole) {
    if (!value.is_number())
        expected(what, whole);
    return value.get<float>();
}
} // namespace

std::string describeJson(const SceneFiles::Json& value) {
    std::string text = value.dump();
    if (text.size() > kMaxShown)
        text = text.substr(0, kMaxShown - 3) + "...";
    return text;
}

bool readBool(const SceneFiles::Json& value) {
    if (!value.is_boolean())
        expected("true or false", value);
    return value.get<bool>();
}

int readInt(const SceneFiles::Json& value) {
    if (!value.is_number_integer())
        expected("a whole number", value);
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            expected("a whole number that fits an int", value);
    } else {
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            expected("a whole number that fits an int", value);
    }
    return value.get<int>();
}

float readFloat(const SceneFiles::Json& value) {
    return number(value, "a number", value);
}

std::string readString(const SceneFiles::Json& value) {
    if (!value.is_string())
        expected("a string", value);
    return value.get<std::string>();
}

glm::vec3 readVec3(const SceneFiles::Json& value) {
    if (!value.is_array() || value.size() != 3)
        expected("[x, y, z]", value);
    const char* what = "[x, y, z] of numbers";
    return {number(value[0], what, value), number(value[1], what, value),
            number(value[2], what, value)};
}

glm::vec4 readColor(const SceneFiles::Json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        expected("[r, g, b, a] or [r, g, b]", value);
    const char* what = "[r, g, b, a] of numbers";
    return {number(value[0], what, value), number(value[1], what, value),
            number(value[2], what, value),
            value.size() == 4 ? number(value[3], what, value) : 1.0f};
}

} // namespace engine
