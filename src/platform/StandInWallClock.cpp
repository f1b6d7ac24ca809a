/*
 * Computes a wall-clock time from a start instant, the engine's real time and an offset added by
 * hand, without reading the system's clock. Start texts are parsed strictly, and both they and
 * manual advances must fall within the years the class allows.
 */
#include "platform/StandInWallClock.h"

#include "engine/Time.h"

#include <charconv>
#include <cmath>

namespace platform {
namespace {

using namespace std::chrono;

// Exactly `width` digits at `at`, followed by `separator` unless it is 0.
bool field(std::string_view text, std::size_t& at, std::size_t width, char separator, int& out) {
    if (at + width > text.size())
        return false;
    for (std::size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // The digits are already checked and callers ask for at most four, so the conversion cannot
    // fail or overflow.
    std::from_chars(text.data() + at, text.data() + at + width, out);
    at += width;
    if (separator == 0)
        return true;
    if (at >= text.size() || text[at] != separator)
        return false;
    ++at;
    return true;
}

system_clock::time_point firstInstant() {
    return sys_days{year{StandInWallClock::kFirstYear} / January / 1};
}
// The first instant no longer allowed, so comparisons with it must exclude equality.
system_clock::time_point pastLastInstant() {
    return sys_days{year{StandInWallClock::kLastYear + 1} / January / 1};
}

} // namespace

StandInWallClock::StandInWallClock(const engine::Time& time)
    : time_(time), start_(defaultStart()) {}

StandInWallClock::TimePoint StandInWallClock::defaultStart() {
    return sys_days{year{2025} / January / 1} + hours{12};
}

std::optional<StandInWallClock::TimePoint> StandInWallClock::parseStart(std::string_view text) {
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The last field has no separator, so the end test is what refuses trailing text:
    // "2025-01-01T12:00:00" passes, the same with a "Z" does not.
    if (!field(text, at, 4, '-', y) || !field(text, at, 2, '-', mo) ||
        !field(text, at, 2, 'T', d) || !field(text, at, 2, ':', h) ||
        !field(text, at, 2, ':', mi) || !field(text, at, 2, 0, s) || at != text.size())
        return std::nullopt;
    const year_month_day date{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // ok() knows month lengths and leap years, so 2025-02-29 is refused.
    if (!date.ok() || y < kFirstYear || y > kLastYear || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

// From a start of 12:00:00, 2 real seconds and an advance of 3600 give 13:00:02.
StandInWallClock::TimePoint StandInWallClock::now() const {
    const auto run = round<system_clock::duration>(Seconds{time_.realtime});
    return start_ + run + offset_;
}

bool StandInWallClock::advance(Seconds by) {
    // A NaN would slip through the limit test below, as comparisons with it are false.
    if (!std::isfinite(by.count()))
        return false;
    // Checked in seconds first: a count beyond the years allowed would not fit the duration.
    const double limit = duration_cast<Seconds>(pastLastInstant() - firstInstant()).count();
    if (std::fabs(by.count()) > limit)
        return false;
    const auto step = round<system_clock::duration>(by);
    const TimePoint moved = now() + step;
    // Tested before the offset changes, so a refused step leaves the clock as it was. Negative
    // steps are allowed within the same bounds.
    if (moved < firstInstant() || moved >= pastLastInstant())
        return false;
    offset_ += step;
    return true;
}

} // namespace platform
