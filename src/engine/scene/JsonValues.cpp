/*
 * Turns JSON values into C++ types, and back into short text when a kind or range is wrong. The
 * read functions test the kind before calling a JsonNode accessor, because the accessors check
 * nothing themselves, and report a mismatch through expected. That calls describeJson, where
 * writeShort stops soon after the length limit and shortForError trims the rest, so a huge value
 * still gives a short error line.
 */
#include "engine/scene/JsonValues.h"

#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {
using Json = SceneFiles::Json;

[[noreturn]] void expected(const char* what, const Json& value) {
    throw SceneError(std::string("expected ") + what + ", found " + describeJson(value));
}

// `whole` is what a wrong kind is reported with: a string inside a vector shows the entire list,
// while a number out of range shows just itself.
float number(const Json& value, const char* what, const Json& whole) {
    if (!value.isNumber())
        expected(what, whole);
    const double n = value.number();
    // Compared as a double, before narrowing, so 1e39 is refused instead of converted. The negated
    // form also refuses NaN, for which every comparison is false.
    if (!(std::abs(n) <= static_cast<double>(std::numeric_limits<float>::max())))
        expected("a number that fits a float", value);
    return static_cast<float>(n);
}

// `text` as a JSON string, cut before escaping; a cut inside a UTF-8 sequence shows as a
// replacement mark.
void writeString(std::string_view text, std::string& out, std::size_t budget) {
    // Keeps one byte more than the budget, so a cut string still ends up over it and shortForError
    // marks the cut with dots. Without the replace handler, dump would throw on the broken UTF-8 a
    // cut can leave.
    out += nlohmann::json(std::string(text.substr(0, budget + 1)))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A plain value as compact JSON, written the way nlohmann writes it so error lines keep their
// wording.
void writePlain(const Json& value, std::string& out, std::size_t budget) {
    switch (value.kind()) {
    case Json::Kind::String:
        writeString(value.string(), out, budget);
        return;
    case Json::Kind::Integer:
        out += nlohmann::json(value.integer()).dump();
        return;
    case Json::Kind::Unsigned:
        out += nlohmann::json(value.unsignedInteger()).dump();
        return;
    case Json::Kind::Float:
        out += nlohmann::json(value.number()).dump();
        return;
    case Json::Kind::Bool:
        out += value.boolean() ? "true" : "false";
        return;
    // Null, and also a handle that names nothing, since its kind is Null too.
    default:
        out += "null";
        return;
    }
}

// Appends `value` as compact JSON until `out` is longer than `budget`; every level adds a
// bracket, so it never goes deeper than the budget.
void writeShort(const Json& value, std::string& out, std::size_t budget) {
    if (!value.isStructured()) {
        writePlain(value, out, budget);
        return;
    }
    out += value.isArray() ? '[' : '{';
    bool first = true;
    for (const Json& item : value.items()) {
        // Leaves the brackets open: the text is already over the budget, so its end is trimmed
        // anyway.
        if (out.size() > budget)
            return;
        if (!std::exchange(first, false))
            out += ',';
        if (value.isObject()) {
            writeString(item.key(), out, budget);
            out += ':';
        }
        writeShort(item, out, budget);
    }
    out += value.isArray() ? ']' : '}';
}
} // namespace

std::string shortForError(std::string_view text) {
    constexpr std::size_t kEllipsis = 3;
    if (text.size() <= SceneLimits::kShownValue)
        return std::string(text);
    std::size_t cut = SceneLimits::kShownValue - kEllipsis;
    // UTF-8 continuation bytes look like 10xxxxxx. If the cut falls on the second byte of C3 A9,
    // it moves back to C3 and the whole character is dropped.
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
    // Goes no deeper than `levels` + 1, so any depth is safe to ask about.
    if (!value.isStructured())
        return false;
    // A list or object met with no levels left is too deep. For [[1]] and levels 1, the inner list
    // is asked with 0 and gives true; with levels 2, the 1 is a plain value and gives false.
    if (levels == 0)
        return true;
    for (const Json& item : value.items())
        if (nestedDeeperThan(item, levels - 1))
            return true;
    return false;
}

std::string describeJson(const Json& value) {
    std::string text;
    writeShort(value, text, SceneLimits::kShownValue);
    return shortForError(text);
}

bool readBool(const Json& value) {
    if (!value.isBool())
        expected("true or false", value);
    return value.boolean();
}

int readInt(const Json& value) {
    if (!value.isInteger())
        expected("a whole number", value);
    // Non-negative numbers arrive as Unsigned and are compared in 64 bits before the cast, so
    // 4294967297 is refused rather than becoming 1. A number written 3.0 is a Float and was
    // refused above.
    if (value.kind() == Json::Kind::Unsigned) {
        if (value.unsignedInteger() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            expected("a whole number that fits an int", value);
        return static_cast<int>(value.unsignedInteger());
    }
    const std::int64_t n = value.integer();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        expected("a whole number that fits an int", value);
    return static_cast<int>(n);
}

float readFloat(const Json& value) {
    return number(value, "a number", value);
}

std::string readString(const Json& value) {
    if (!value.isString())
        expected("a string", value);
    return std::string(value.string());
}

glm::vec3 readVec3(const Json& value) {
    // The size check also keeps the index in the loop below within the vector.
    if (!value.isArray() || value.size() != 3)
        expected("[x, y, z]", value);
    const char* what = "[x, y, z] of numbers";
    glm::vec3 out;
    int i = 0;
    for (const Json& item : value.items())
        out[i++] = number(item, what, value);
    return out;
}

glm::vec4 readColor(const Json& value) {
    if (!value.isArray() || (value.size() != 3 && value.size() != 4))
        expected("[r, g, b, a] or [r, g, b]", value);
    const char* what = "[r, g, b, a] of numbers";
    // Starts at all ones, so a list of three leaves alpha at 1.
    glm::vec4 out(1.0f);
    int i = 0;
    for (const Json& item : value.items())
        out[i++] = number(item, what, value);
    return out;
}

} // namespace engine
