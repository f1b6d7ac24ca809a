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

// The packed 64-bit form of a local wall-clock time ("sysString", GameConstants::gameStartTime):
// the top two bits 1 then 0 mark the local kind, the low 62 bits hold the instant as UTC ticks of
// 100 ns since 0001-01-01 00:00:00, a negative count raised by 2^62 first. The top bit makes the
// decimal text of every local time negative.
struct PackedDateTime {
    // One decoded instant, as UTC and as the local wall clock showed it then.
    struct Decoded {
        std::int64_t utcTicks = 0;
        std::int64_t localTicks = 0;
    };

    static constexpr std::int64_t ticksPerSecond = 10'000'000;
    static constexpr std::int64_t ticksPerDay = 86'400 * ticksPerSecond;
    // 1970-01-01 00:00:00, the system clock's epoch, in ticks since 0001-01-01.
    static constexpr std::int64_t unixEpochTicks = 719'162 * ticksPerDay;
    static constexpr std::int64_t ticksCeiling = std::int64_t(1) << 62;

    // Ticks since 0001-01-01 UTC of an instant, rounded down to a whole tick.
    static std::int64_t utcTicks(std::chrono::system_clock::time_point instant);

    static std::int64_t encode(std::chrono::system_clock::time_point instant);
    // `utcTicks` must lie in [-2^62, 2^62); throws std::out_of_range otherwise.
    static std::int64_t encodeUtcTicks(std::int64_t utcTicks);
    static std::int64_t now();

    // Local time comes from the C library's zone rules for the decoded instant.
    static Decoded decode(std::int64_t packed);

    static std::string format(std::int64_t packed);
    // Decimal text of a signed 64-bit value, an optional leading minus and digits only.
    static std::optional<std::int64_t> parse(std::string_view text);

    // The packed value stored as text under `key`; `defaultValue` when the key is absent, and
    // also, with one log line naming the key and the text, when what is stored does not parse.
    static std::int64_t read(const engine::Prefs& prefs, engine::Log& log, const std::string& key,
                             std::int64_t defaultValue);
};
