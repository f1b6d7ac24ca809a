#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Log;
class Prefs;
} // namespace engine

// A signed span of 100-nanosecond ticks (GameConstants::difference, the "differnce" key).
using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The text form of a Duration: [-][d.]hh:mm:ss[.fffffff]. Days and their point appear only when
// there are whole days; the fraction, always seven digits, only when it is not zero.
struct DurationText {
    static std::string format(Duration value);
    // The same form only: two-digit fields in range, seven fraction digits, nothing around it.
    static std::optional<Duration> parse(std::string_view text);

    // The duration stored as text under `key`; `defaultValue` when the key is absent, and also,
    // with one log line naming the key and the text, when what is stored does not parse.
    static Duration read(const engine::Prefs& prefs, engine::Log& log, const std::string& key,
                         Duration defaultValue);
};
