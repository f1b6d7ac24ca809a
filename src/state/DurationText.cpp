/*
 * Converts signed tick counts to a fixed text form and back, and reads such text from the
 * preferences with a fallback. Both directions work on an unsigned magnitude with the sign kept
 * apart, because the smallest 64-bit count has no positive counterpart. Parsing runs left to right
 * through sign, optional days, time and optional fraction, then checks the range; text that does
 * not fit gives nullopt. Whatever `format` writes, `parse` reads back to the same count.
 */
#include "state/DurationText.h"

#include "state/StoredText.h"

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"

#include <cstdio>
#include <limits>

namespace {

constexpr std::uint64_t ticksPerSecond = 10'000'000;
constexpr std::uint64_t ticksPerMinute = 60 * ticksPerSecond;
constexpr std::uint64_t ticksPerHour = 60 * ticksPerMinute;
constexpr std::uint64_t ticksPerDay = 24 * ticksPerHour;
// One tick is a ten-millionth of a second, so seven digits hold a fraction exactly.
constexpr int fractionDigits = 7;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly two digits at `at` as a number not above `max`.
bool twoDigits(std::string_view text, std::size_t at, unsigned max, std::uint64_t& out) {
    // The length test comes first, which keeps the indexing inside the text.
    if (at + 2 > text.size() || !isDigit(text[at]) || !isDigit(text[at + 1]))
        return false;
    out = static_cast<unsigned>(text[at] - '0') * 10 + static_cast<unsigned>(text[at + 1] - '0');
    return out <= max;
}

} // namespace

std::string DurationText::format(Duration value) {
    const std::int64_t ticks = value.count();
    const bool negative = ticks < 0;
    // The magnitude of the smallest count does not fit the signed type.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(-(ticks + 1)) + 1 : std::uint64_t(ticks);

    // For example, 937'840'050'000 ticks split into 1 day, 02:03:04 and a fraction of 50'000,
    // written as "1.02:03:04.0050000".
    const std::uint64_t days = magnitude / ticksPerDay;
    const unsigned hours = unsigned(magnitude / ticksPerHour % 24);
    const unsigned minutes = unsigned(magnitude / ticksPerMinute % 60);
    const unsigned seconds = unsigned(magnitude / ticksPerSecond % 60);
    const unsigned long fraction = static_cast<unsigned long>(magnitude % ticksPerSecond);

    // The longest result has a sign, eight day digits and a fraction, 26 characters in all, so
    // neither call truncates.
    char buffer[64];
    int length = 0;
    if (days != 0)
        length = std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                               static_cast<unsigned long long>(days), hours, minutes, seconds);
    else
        length = std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "",
                               hours, minutes, seconds);
    if (fraction != 0)
        length +=
            std::snprintf(buffer + length, sizeof buffer - std::size_t(length), ".%07lu", fraction);
    return std::string(buffer, std::size_t(length));
}

std::optional<Duration> DurationText::parse(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++at;

    // Whole days are the digits before a point that comes ahead of the first colon.
    std::uint64_t days = 0;
    // In "1.02:03:04" the point precedes the colon, so 1 is the days. In "02:03:04.5000000" the
    // colon comes first, and the point is left for the fraction.
    const std::size_t colon = text.find(':', at);
    const std::size_t point = text.find('.', at);
    if (point != std::string_view::npos && (colon == std::string_view::npos || point < colon)) {
        // A point with no digits before it, as in ".01:00:00", is refused.
        if (point == at)
            return std::nullopt;
        for (; at < point; ++at) {
            if (!isDigit(text[at]))
                return std::nullopt;
            const unsigned digit = unsigned(text[at] - '0');
            // Tested before multiplying, so a long run of digits cannot wrap round to a small day
            // count.
            if (days > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
                return std::nullopt;
            days = days * 10 + digit;
        }
        ++at;
    }

    std::uint64_t hours = 0, minutes = 0, seconds = 0;
    // Hours, minutes and seconds start at offsets 0, 3 and 6 with colons at 2 and 5. The tests run
    // in that order, each bounds check ahead of the character it protects.
    if (!twoDigits(text, at, 23, hours) || at + 2 >= text.size() || text[at + 2] != ':' ||
        !twoDigits(text, at + 3, 59, minutes) || at + 5 >= text.size() || text[at + 5] != ':' ||
        !twoDigits(text, at + 6, 59, seconds))
        return std::nullopt;
    at += 8;

    std::uint64_t fraction = 0;
    // Either nothing follows the seconds or a point and exactly seven digits do, so "00:00:01.5"
    // is refused.
    if (at < text.size()) {
        if (text[at] != '.' || text.size() - at - 1 != fractionDigits)
            return std::nullopt;
        for (++at; at < text.size(); ++at) {
            if (!isDigit(text[at]))
                return std::nullopt;
            fraction = fraction * 10 + unsigned(text[at] - '0');
        }
    }

    // The negative side reaches one tick further: 2^63 against 2^63 - 1.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    const std::uint64_t rest =
        hours * ticksPerHour + minutes * ticksPerMinute + seconds * ticksPerSecond + fraction;
    // The division test comes first so that the multiplication cannot overflow. `rest` is always
    // below one day, so `limit - rest` cannot wrap either.
    if (days > limit / ticksPerDay || days * ticksPerDay > limit - rest)
        return std::nullopt;
    const std::uint64_t magnitude = days * ticksPerDay + rest;
    // Two's complement negation of the magnitude; exact for 2^63 too.
    const std::int64_t ticks =
        negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
    return Duration(ticks);
}

Duration DurationText::read(const engine::Prefs& prefs, engine::Log& log, const std::string& key,
                            Duration defaultValue) {
    return readStoredText(prefs, log, key, defaultValue, "duration", "duration text",
                          [](const std::string& text) { return parse(text); });
}
