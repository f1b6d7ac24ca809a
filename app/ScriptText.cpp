/*
 * Splits a script line into words or free text, and reads single words as numbers, times, frame
 * counts and points. The value readers return an empty optional for text they refuse, so a caller
 * must test the result before using it. They share no state: each builds on parsed(), and where a
 * form has limits, adds its own range or finiteness test.
 */
#include "ScriptText.h"

#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {
template <class T> std::optional<T> parsed(const std::string& text) {
    T value{};
    if (!numberFromText(text, value))
        return std::nullopt;
    return value;
}

// A finite double. from_chars refuses a number too small for one as out of range: strtod,
// asked only about a text from_chars reads whole, tells that apart from one too large.
std::optional<double> finiteDouble(const std::string& text) {
    auto value = parsed<double>(text);
#if defined(__cpp_lib_to_chars) // strtold, used without it, reads such a number as it is
    if (!value) {
        double ignored = 0;
        const char* last = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), last, ignored);
        // "1e-400" is read to its end and reported out of range, so it goes on; "1e-400x" stops
        // before the x and is refused.
        if (ec != std::errc::result_out_of_range || ptr != last)
            return std::nullopt;
        const double near = std::strtod(text.c_str(), nullptr);
        // strtod gives a huge value for "1e400" and one at or next to 0 for "1e-400", so comparing
        // with 1 parts them.
        if (!(std::fabs(near) < 1.0))
            return std::nullopt;
        value = near;
    }
#endif
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}
} // namespace

std::vector<std::string> ScriptText::words(const std::string& line) {
    std::vector<std::string> found;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        found.push_back(word);
    return found;
}

std::string ScriptText::restAfter(const std::string& line, std::size_t skip) {
    std::size_t pos = 0;
    // Each pass steps over one word. With skip 2, "expect log  a  b " leaves `pos` after "log" and
    // the result is "a  b": inner spacing is kept, which joining words() would lose.
    for (std::size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t\r", pos);
        pos = line.find_first_of(" \t\r", pos);
        if (pos == std::string::npos)
            return {};
    }
    const auto start = line.find_first_not_of(" \t\r", pos);
    if (start == std::string::npos)
        return {};
    const auto stop = line.find_last_not_of(" \t\r");
    return line.substr(start, stop - start + 1);
}

std::optional<float> ScriptText::number(const std::string& text) {
    auto value = parsed<float>(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<double> ScriptText::preciseNumber(const std::string& text) {
    // The float reading is only a gate: 1e39 is refused as too large for a float, while 0.1 comes
    // back in double precision.
    if (!number(text))
        return std::nullopt;
    return parsed<double>(text);
}

std::optional<double> ScriptText::seconds(const std::string& text) {
    auto value = finiteDouble(text);
    // The sign is tested in the text because -0.0 is not below 0; this way "-0" is refused too.
    if (!value || text[0] == '-' || *value > kMaxSeconds)
        return std::nullopt;
    return value;
}

std::optional<double> ScriptText::signedSeconds(const std::string& text) {
    auto value = finiteDouble(text);
    if (!value || std::fabs(*value) > kMaxSeconds)
        return std::nullopt;
    return value;
}

std::optional<long> ScriptText::frameCount(const std::string& text) {
    auto value = parsed<long>(text);
    if (!value || *value < 0 || *value > kMaxSeconds * 60)
        return std::nullopt;
    return value;
}

std::optional<int> ScriptText::wholeNumber(const std::string& text) {
    return parsed<int>(text);
}

std::optional<glm::vec3> ScriptText::point(const std::string& text) {
    glm::vec3 point{0.0f};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const auto comma = text.find(',', start);
        // Only the third part may run to the end: "1,2" fails at i = 1 for want of a comma,
        // "1,2,3,4" at i = 2 for having one.
        if ((comma == std::string::npos) != (i == 2))
            return std::nullopt;
        const auto value = number(text.substr(start, comma - start));
        if (!value)
            return std::nullopt;
        point[i] = *value;
        start = comma + 1;
    }
    return point;
}

} // namespace app
