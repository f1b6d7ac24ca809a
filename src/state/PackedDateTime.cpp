/*
 * Turns clock instants into 100 ns UTC tick counts and then into one signed 64-bit packed value,
 * and back again, with decimal text as the stored form. Encoding floors to whole ticks, wraps
 * negative counts and sets the kind bit; decoding masks the top two bits off, undoes the wrap, and
 * last asks the C library for the local offset at that instant. The local time is worked out when
 * decoding and is not part of the packed value.
 */
#include "state/PackedDateTime.h"

#include "state/StoredText.h"

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"

#include <charconv>
#include <ctime>
#include <stdexcept>

namespace {

constexpr std::uint64_t localKind = std::uint64_t(1) << 63;
constexpr std::uint64_t ticksMask = (std::uint64_t(1) << 62) - 1;

// Division truncates toward zero, so a negative remainder means the quotient is one too high: -1
// over 10,000,000 gives -1 here, not 0. The divisor must be positive.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Seconds east of UTC the local clock showed at the instant; 0 when the C library cannot say.
std::int64_t localOffsetSeconds(std::int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>(
        floorDiv(utcTicks - PackedDateTime::unixEpochTicks, PackedDateTime::ticksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    return local.tm_gmtoff;
}

} // namespace

std::int64_t PackedDateTime::utcTicks(std::chrono::system_clock::time_point instant) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>;
    return std::chrono::floor<Tick>(instant.time_since_epoch()).count() + unixEpochTicks;
}

std::int64_t PackedDateTime::encode(std::chrono::system_clock::time_point instant) {
    return encodeUtcTicks(utcTicks(instant));
}

std::int64_t PackedDateTime::encodeUtcTicks(std::int64_t ticks) {
    if (ticks < -ticksCeiling || ticks >= ticksCeiling)
        throw std::out_of_range("PackedDateTime: " + std::to_string(ticks) +
                                " UTC ticks do not fit the 62 bits of the packed form");
    // A count of -1 becomes 2^62 - 1, which keeps bit 62 clear as the packed form requires.
    if (ticks < 0)
        ticks += ticksCeiling;
    return static_cast<std::int64_t>(std::uint64_t(ticks) | localKind);
}

std::int64_t PackedDateTime::now() {
    return encode(std::chrono::system_clock::now());
}

PackedDateTime::Decoded PackedDateTime::decode(std::int64_t packed) {
    std::int64_t ticks = static_cast<std::int64_t>(std::uint64_t(packed) & ticksMask);
    // Counts this close to the ceiling were negative ones raised at encoding.
    if (ticks > ticksCeiling - ticksPerDay)
        ticks -= ticksCeiling;
    // The offset is looked up from the corrected count, so the wrap has to be undone first.
    return Decoded{ticks, ticks + localOffsetSeconds(ticks) * ticksPerSecond};
}

std::string PackedDateTime::format(std::int64_t packed) {
    return std::to_string(packed);
}

std::optional<std::int64_t> PackedDateTime::parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // Overflow comes back as an error, and the `stop` test refuses trailing characters such as
    // "12x".
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::int64_t PackedDateTime::read(const engine::Prefs& prefs, engine::Log& log,
                                  const std::string& key, std::int64_t defaultValue) {
    return readStoredText(prefs, log, key, defaultValue, "date-time", "a packed date-time",
                          [](const std::string& text) { return parse(text); });
}
