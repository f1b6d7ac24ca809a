#include "engine/scene/JsonValues.h"

#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace engine {
namespace {
using Json = SceneFiles::Json;

[[noreturn]] void expected(const char* what, const Json& value) {
    throw SceneError(std::string("expected ") + what + ", found " + describeJson(value));
}

float number(const Json& value, const char* what, const Json& whole) {
    if (!value.is_number())
        expected(what, whole);
    const auto n = value.get<double>();
    if (!(std::abs(n) <= static_cast<double>(std::numeric_limits<float>::max())))
        expected("a number that fits a float", value);
    return static_cast<float>(n);
}

// Appends `value` as compact JSON until `out` is longer than `budget`; every level adds a
// bracket, so it never goes deeper than the budget.
void writeShort(const Json& value, std::string& out, std::size_t budget) {
    if (value.is_string()) {
        // Cut before escaping; a cut inside a UTF-8 sequence shows as a replacement mark.
        const auto& text = value.get_ref<const std::string&>();
        out +=
            Json(text.substr(0, budget + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    if (!value.is_structured()) {
        out += value.dump();
        return;
    }
    out += value.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (out.size() > budget)
            return;
        if (!std::exchange(first, false))
            out += ',';
        if (value.is_object()) {
            writeShort(Json(it.key()), out, budget);
            out += ':';
        }
        writeShort(*it, out, budget);
    }
    out += value.is_array() ? ']' : '}';
}
} // namespace

std::string shortForError(std::string_view text) {
    constexpr std::size_t kEllipsis = 3;
    if (text.size() <= SceneLimits::kShownValue)
        return std::string(text);
    std::size_t cut = SceneLimits::kShownValue - kEllipsis;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return std::string(text.substr(0, cut)) + "...";
}

std::string quoteForError(std::string_view text) {
    std::string quoted = "\"";
    quoted += shortForError(text);
    quoted += '"';
    return quoted;
}

bool nestedDeeperThan(const Json& value, std::size_t levels) {
    std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [json, depth] = pending.back();
        pending.pop_back();
        if (!json->is_structured())
            continue;
        if (depth > levels)
            return true;
        for (const Json& item : *json)
            pending.emplace_back(&item, depth + 1);
    }
    return false;
}

std::string describeJson(const Json& value) {
    std::string text;
    writeShort(value, text, SceneLimits::kShownValue);
    return shortForError(text);
}

bool readBool(const Json& value) {
    if (!value.is_boolean())
        expected("true or false", value);
    return value.get<bool>();
}

int readInt(const Json& value) {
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

float readFloat(const Json& value) {
    return number(value, "a number", value);
}

std::string readString(const Json& value) {
    if (!value.is_string())
        expected("a string", value);
    return value.get<std::string>();
}

glm::vec3 readVec3(const Json& value) {
    if (!value.is_array() || value.size() != 3)
        expected("[x, y, z]", value);
    const char* what = "[x, y, z] of numbers";
    return {number(value[0], what, value), number(value[1], what, value),
            number(value[2], what, value)};
}

glm::vec4 readColor(const Json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        expected("[r, g, b, a] or [r, g, b]", value);
    const char* what = "[r, g, b, a] of numbers";
    return {number(value[0], what, value), number(value[1], what, value),
            number(value[2], what, value),
            value.size() == 4 ? number(value[3], what, value) : 1.0f};
}

} // namespace engine
