/*
 * Checks a date-time packed into 64 bits: UTC ticks of 100 ns since 0001-01-01 in the low 62 bits,
 * with the top two bits set to 10. The tests follow a value from a clock instant through encode,
 * format, parse and decode, and check the range limits, the local clock and the fallback of read.
 * The local-zone tests change the TZ variable of the whole process, so their fixture restores it
 * after each test.
 */
#include "state/PackedDateTime.h"

#include "engine/Log.h"
#include "engine/prefs/MemoryStore.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono;

constexpr std::int64_t tick = 1;
constexpr std::int64_t second = 10'000'000;
constexpr std::int64_t hour = 3600 * second;
constexpr std::int64_t day = 24 * hour;
// 2^62, one more than the largest number the low 62 bits can hold.
constexpr std::int64_t ceiling = std::int64_t(1) << 62;

std::uint64_t topTwoBits(std::int64_t packed) {
    // The value is made unsigned before the shift, so no copies of the sign bit come in from the
    // left.
    return std::uint64_t(packed) >> 62;
}

TEST(PackedDateTime, KnownInstantEncodesToItsExactValue) {
    // 2026-01-01T00:00:00Z: 2025 whole Gregorian years after 0001-01-01.
    const std::int64_t leapDays = 2025 / 4 - 2025 / 100 + 2025 / 400;
    // 2025 * 365 is 739125, and 506 - 20 + 5 = 491 leap days bring it to 739616.
    const std::int64_t days = 2025 * 365 + leapDays;
    ASSERT_EQ(days, 739'616);
    const std::int64_t ticks = days * day;
    // Setting bit 63 while bit 62 stays clear gives the top bits 10. Read as signed, that is ticks
    // - 2^63, hence the negative text below.
    const auto expected =
        static_cast<std::int64_t>(std::uint64_t(ticks) | (std::uint64_t(1) << 63));

    const std::int64_t packed = PackedDateTime::encode(sys_days{2026y / January / 1});
    EXPECT_EQ(packed, expected);
    EXPECT_EQ(PackedDateTime::format(packed), "-8584343812854775808");
    EXPECT_EQ(PackedDateTime::decode(packed).utcTicks, ticks);
}

TEST(PackedDateTime, RoundTripsThroughDecimalTextToTheTick) {
    // These include a leap day, times before 1970, a part smaller than a tick and the present.
    const system_clock::time_point instants[] = {
        sys_days{2026y / January / 1},
        sys_days{2024y / February / 29} + 23h + 59min + 59s + 999'999'900ns,
        sys_days{2031y / July / 4} + 12h + 123ns, // the 23 ns below a tick are dropped
        sys_days{1900y / March / 4} + 12h + 34min + 56s + 789ms,
        sys_days{1970y / January / 1} - 50ns,
        system_clock::now(),
    };
    for (const auto& instant : instants) {
        const std::int64_t packed = PackedDateTime::encode(instant);
        const std::string text = PackedDateTime::format(packed);
        SCOPED_TRACE(text);
        EXPECT_EQ(topTwoBits(packed), 0b10u);
        EXPECT_EQ(text.front(), '-'); // the local-kind bit makes every present-day time negative
        const std::optional<std::int64_t> parsed = PackedDateTime::parse(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, packed);

        // Rounds down, not towards zero: 50 ns before 1970 becomes tick -1, where truncation would
        // give 0.
        const auto sinceEpoch =
            floor<duration<std::int64_t, std::ratio<1, 10'000'000>>>(instant.time_since_epoch());
        // The clock counts from 1970 and the packed form from 0001-01-01, so the distance between
        // them is added.
        EXPECT_EQ(PackedDateTime::decode(*parsed).utcTicks,
                  sinceEpoch.count() + PackedDateTime::unixEpochTicks);
    }
}

// The low 62 bits have no room for a sign, so a negative count is stored with 2^62 added: -1
// becomes 2^62 - 1. Decoding takes stored counts above 2^62 minus one day as negative and
// subtracts 2^62 again.
TEST(PackedDateTime, NegativeUtcCountsAreRaisedByTwoToTheSixtySecond) {
    struct Case {
        std::int64_t utcTicks;
        std::int64_t storedLowBits;
    };
    const Case cases[] = {
        {0, 0},
        {-tick, ceiling - tick},
        {-day + tick, ceiling - day + tick},
        {ceiling - day, ceiling - day}, // the largest count kept as it is
        {ceiling - day - tick, ceiling - day - tick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utcTicks);
        const std::int64_t packed = PackedDateTime::encodeUtcTicks(c.utcTicks);
        EXPECT_EQ(topTwoBits(packed), 0b10u);
        EXPECT_EQ(static_cast<std::int64_t>(std::uint64_t(packed) & (ceiling - 1)),
                  c.storedLowBits);
        EXPECT_EQ(PackedDateTime::decode(packed).utcTicks, c.utcTicks);
    }
    // A stored count one tick above the largest kept one reads back as a day before 0001-01-01.
    const auto justAbove =
        static_cast<std::int64_t>(std::uint64_t(ceiling - day + tick) | (std::uint64_t(1) << 63));
    // The stored count is 2^62 - day + 1; taking 2^62 away leaves -day + 1.
    EXPECT_EQ(PackedDateTime::decode(justAbove).utcTicks, -day + tick);

    // 2^62 itself no longer fits in the low bits, and anything below -2^62 would still be negative
    // after the raise.
    EXPECT_THROW(PackedDateTime::encodeUtcTicks(ceiling), std::out_of_range);
    EXPECT_THROW(PackedDateTime::encodeUtcTicks(-ceiling - tick), std::out_of_range);
    // The lowest accepted count is raised to exactly 0, so it reads back as 0 and not as itself.
    EXPECT_EQ(PackedDateTime::decode(PackedDateTime::encodeUtcTicks(-ceiling)).utcTicks, 0);
}

// Runs with TZ set to a POSIX zone rule, and puts the old zone back afterwards.
class PackedDateTimeLocalZone : public ::testing::Test {
protected:
    void useZone(const char* rule) {
        setenv("TZ", rule, 1);
        // Makes the C library take up the changed TZ.
        tzset();
    }
    // Runs after a failed assertion too, so later tests get the old zone back. A TZ that was not
    // set before is removed, since an empty value is not the same as none.
    void TearDown() override {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Taken when the fixture is built, before a test calls useZone, and copied because setenv may
    // invalidate the pointer from getenv.
    std::optional<std::string> old_ =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(PackedDateTimeLocalZone, DecodingShowsTheSameInstantOnTheLocalClockOfThatDate) {
    struct Case {
        const char* zone;
        sys_days date;
        std::int64_t offset;
    };
    // A POSIX rule gives the hours to add to local time to reach UTC, so EST5 is five hours behind
    // and IST-5:30 is ahead. M3.2.0 and M11.1.0 start and end daylight time on the second Sunday
    // of March and the first of November, which puts January at -5 and July at -4 hours.
    const Case cases[] = {
        {"UTC0", sys_days{2026y / January / 15}, 0},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2026y / January / 15}, -5 * hour},
        {"EST5EDT,M3.2.0,M11.1.0", sys_days{2026y / July / 15}, -4 * hour},
        {"IST-5:30", sys_days{2026y / July / 15}, 5 * hour + 30 * 60 * second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        useZone(c.zone);
        // Noon UTC is well away from the hours when the clocks change.
        const auto instant = c.date + 12h + 250ms;
        const PackedDateTime::Decoded decoded =
            PackedDateTime::decode(PackedDateTime::encode(instant));
        EXPECT_EQ(decoded.utcTicks, PackedDateTime::utcTicks(instant));
        EXPECT_EQ(decoded.localTicks - decoded.utcTicks, c.offset);
    }
    // The stored ticks are UTC whatever the zone: the same instant packs the same.
    useZone("EST5EDT,M3.2.0,M11.1.0");
    const std::int64_t inNewYork = PackedDateTime::encode(sys_days{2026y / July / 15});
    useZone("IST-5:30");
    EXPECT_EQ(PackedDateTime::encode(sys_days{2026y / July / 15}), inNewYork);
}

TEST(PackedDateTime, NowIsThePresentInstant) {
    // The clock is read before and after, so the result has to lie between the two, with equality
    // allowed because a tick is coarse.
    const std::int64_t before = PackedDateTime::utcTicks(system_clock::now());
    const std::int64_t now = PackedDateTime::now();
    const std::int64_t after = PackedDateTime::utcTicks(system_clock::now());
    EXPECT_EQ(topTwoBits(now), 0b10u);
    EXPECT_GE(PackedDateTime::decode(now).utcTicks, before);
    EXPECT_LE(PackedDateTime::decode(now).utcTicks, after);
}

TEST(PackedDateTime, ParseTakesSignedDecimalOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // Both ends of the 64-bit range are accepted and one step beyond either is refused. A plus
    // sign, spaces, hex or exponent forms and trailing characters are refused too, with no partial
    // result.
    const Case cases[] = {
        {"0", 0},
        {"-8584343812854775808", -8584343812854775807 - 1},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1e5", std::nullopt},
        {"0x10", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackedDateTime::parse(c.text), c.value) << '"' << c.text << '"';
}

TEST(PackedDateTime, ReadGivesTheDefaultAndOneLineForWhatDoesNotParse) {
    engine::MemoryStore prefs;
    // Stored and default instants lie years apart, so the result shows which of them was used.
    const std::int64_t stored = PackedDateTime::encode(sys_days{2026y / March / 1});
    prefs.setString("sysString", PackedDateTime::format(stored));
    prefs.setString("junk", "yesterday");
    // A key of another type gets its own message; only an absent key falls back without a line in
    // the log.
    prefs.setFloat("number", 1.5f);
    const std::int64_t fallback = PackedDateTime::encode(sys_days{2020y / January / 1});
    struct Case {
        const char* key;
        std::int64_t expected;
        const char* logged; // nullptr: nothing logged
    };
    const Case cases[] = {
        {"absent", fallback, nullptr},
        {"sysString", stored, nullptr},
        {"junk", fallback,
         "Save key \"junk\" holds \"yesterday\", which is not a packed "
         "date-time; using the default date-time"},
        {"number", fallback, "Save key \"number\" does not hold text; using the default date-time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Log log;
        EXPECT_EQ(PackedDateTime::read(prefs, log, c.key, fallback), c.expected);
        if (c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0], c.logged);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

} // namespace
