#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

// How a script line's words are read: splitting, free texts and the number forms.
struct ScriptText {
    // Seconds a script may wait at most: about eleven days of frames.
    static constexpr double kMaxSeconds = 1e6;

    static std::vector<std::string> words(const std::string& line);
    // Text after the first `skip` words of a line, trimmed: the free-text argument of a command.
    static std::string restAfter(const std::string& line, std::size_t skip);

    // A finite number that fits a float (from_chars alone also takes "inf" and "nan").
    static std::optional<float> number(const std::string& text);
    static std::optional<double> preciseNumber(const std::string& text);
    // A number of seconds from 0 to kMaxSeconds.
    static std::optional<double> seconds(const std::string& text);
    // A number of seconds from -kMaxSeconds to kMaxSeconds, however small: one too small for a
    // double reads as 0.
    static std::optional<double> signedSeconds(const std::string& text);
    // A whole number of frames from 0 to kMaxSeconds of frames.
    static std::optional<long> frameCount(const std::string& text);
    static std::optional<int> wholeNumber(const std::string& text);
    // "X,Y,Z", three numbers and nothing else.
    static std::optional<glm::vec3> point(const std::string& text);
};

} // namespace app
