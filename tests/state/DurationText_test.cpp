/*
 * Checks the text form of durations, counted in ticks of 100 ns, as [-][days.]hh:mm:ss[.fffffff].
 * The canonical rows are run through both format and parse, further rows are only parsed, and a
 * list of malformed texts must be refused. The last test covers read, which takes the text from a
 * preference store and falls back to a given default.
 */
#include "state/DurationText.h"

#include "engine/Log.h"
#include "engine/prefs/MemoryStore.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Ten million ticks of 100 ns make a second; the larger units build on it.
constexpr std::int64_t second = 10'000'000;
constexpr std::int64_t minute = 60 * second;
constexpr std::int64_t hour = 60 * minute;
constexpr std::int64_t day = 24 * hour;

struct Row {
    std::int64_t ticks;
    const char* text;
};

// Days appear only when they are not zero, and a fraction only when there is one, then with all
// seven digits: 50'000 ticks are 0.005 s, written .0050000. The smallest value has a magnitude one
// above the largest, so it cannot be negated within 64 bits.
const Row canonical[] = {
    {0, "00:00:00"},
    {1, "00:00:00.0000001"},
    {second, "00:00:01"},
    {23 * hour + 59 * minute, "23:59:00"},
    {day - 1, "23:59:59.9999999"},
    {day, "1.00:00:00"},
    {day + 2 * hour + 3 * minute + 4 * second + 50'000, "1.02:03:04.0050000"},
    {1234 * day + 5 * hour, "1234.05:00:00"},
    {-1, "-00:00:00.0000001"},
    {-(hour + 30 * minute), "-01:30:00"},
    {-(10 * day + second / 2), "-10.00:00:00.5000000"},
    {std::numeric_limits<std::int64_t>::max(), "10675199.02:48:05.4775807"},
    {std::numeric_limits<std::int64_t>::min(), "-10675199.02:48:05.4775808"},
};

TEST(DurationText, FormatsAndParsesTheCanonicalForm) {
    for (const Row& row : canonical) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DurationText::format(Duration(row.ticks)), row.text);
        const auto parsed = DurationText::parse(row.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->count(), row.ticks);
    }
}

// These texts are accepted although format writes the same values more briefly: a sign on zero, a
// zero day count and a zero fraction. The sign covers the whole duration, not just the days.
TEST(DurationText, ParsesOptionalPartsWrittenOut) {
    const Row rows[] = {
        {0, "-00:00:00"},
        {0, "00:00:00.0000000"},
        {hour, "0.01:00:00"},
        {-2 * day, "-2.00:00:00.0000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = DurationText::parse(row.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->count(), row.ticks);
    }
}

// Hours, minutes and seconds need exactly two digits within range, a fraction exactly seven, and
// no character may be left over. The last entry has a day count that is itself too large for 64
// bits, so overflow must be caught while the digits are read.
TEST(DurationText, RejectsTextOutsideTheForm) {
    const char* bad[] = {
        "",
        "-",
        "1",
        "00:00",
        "0:00:00",
        "000:00:00",
        "24:00:00",
        "00:60:00",
        "00:00:60",
        "00:00:0a",
        "01-00-00",
        "00:00:00.",
        "00:00:00.123",
        "00:00:00.12345678",
        "00:00:00.123456x",
        " 00:00:00",
        "00:00:00 ",
        "00:00:00x",
        "+00:00:00",
        "--01:00:00",
        "1.",
        ".00:00:00",
        "1.2.03:04:05",
        "a.01:00:00",
        "1:00:00:00",
        "10675199.02:48:05.4775808",  // one tick above the largest
        "-10675199.02:48:05.4775809", // one tick below the smallest
        "10675200.00:00:00",
        "99999999999999999999.00:00:00",
    };
    for (const char* text : bad)
        EXPECT_FALSE(DurationText::parse(text).has_value()) << '"' << text << '"';
}

TEST(DurationText, ReadGivesTheDefaultAndOneLineForWhatDoesNotParse) {
    engine::MemoryStore prefs;
    prefs.setString("good", "1.00:00:00");
    prefs.setString("junk", "a day");
    prefs.setInt("number", 5);
    // Seven seconds equals no stored value, so a result of seven seconds can only be the default.
    const Duration fallback(7 * second);
    struct Case {
        const char* key;
        std::int64_t expected;
        const char* logged; // nullptr: nothing logged
    };
    const Case cases[] = {
        {"absent", 7 * second, nullptr},
        {"good", day, nullptr},
        {"junk", 7 * second,
         "Save key \"junk\" holds \"a day\", which is not duration text; "
         "using the default duration"},
        {"number", 7 * second,
         "Save key \"number\" does not hold text; using the default duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new log for each case lets the line count below belong to a single read.
        engine::Log log;
        EXPECT_EQ(DurationText::read(prefs, log, c.key, fallback).count(), c.expected);
        if (c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0], c.logged);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

} // namespace
