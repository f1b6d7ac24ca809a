/*
 * Tracks just enough state to read raw text without parsing it: where the current line began, how
 * deep the brackets go and whether the walk is inside a string. Brackets and numbers are looked at
 * outside strings, NUL bytes and newlines everywhere. Grammar is not judged, so mismatched
 * brackets pass.
 */
#include "engine/scene/JsonTextCheck.h"

#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLimits.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {
bool startsNumber(char ch) {
    return ch == '-' || (ch >= '0' && ch <= '9');
}

// Wider than JSON's number grammar: a run such as 1-2 becomes one token, of which strtod reads the
// valid front.
bool inNumber(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' ||
           ch == 'E';
}
} // namespace

void checkJsonText(std::string_view text) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    auto fail = [&](std::size_t at, const std::string& what) {
        throw SceneError(what + " at line " + std::to_string(line) + ", column " +
                         std::to_string(at - lineStart + 1));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\0')
            fail(i, "a NUL byte");
        if (ch == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > SceneLimits::kTextDepth)
                fail(i, "lists and objects nested deeper than " +
                            std::to_string(SceneLimits::kTextDepth) + " levels");
        } else if (ch == ']' || ch == '}') {
            // depth is unsigned, so a stray closing bracket at 0 must not wrap it round.
            if (depth > 0)
                --depth;
        } else if (startsNumber(ch)) {
            std::size_t end = i + 1;
            while (end < text.size() && inNumber(text[end]))
                ++end;
            // The reader turns an integer too long for 64 bits into a double, so one check
            // covers both.
            const std::string token(text.substr(i, end - i));
            // 1e999 overflows to infinity and is refused; 1e-999 underflows towards zero and
            // passes.
            if (std::isinf(std::strtod(token.c_str(), nullptr)))
                fail(i, "number " + shortForError(token) + " is too large");
            i = end - 1;
        }
    }
}

} // namespace engine
