/*
 * Checks two clocks: a settable one that adds the engine's unscaled frame time and manual advances
 * to its start, and one that reads the system time. Start texts are accepted only as a full UTC
 * date and time from 1970 to 2199, and advances are held to the same years. Services registers its
 * clock with the engine and takes it away when it is destroyed.
 */
#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandInWallClock.h"
#include "platform/SystemWallClock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using platform::StandInWallClock;
using TimePoint = StandInWallClock::TimePoint;

// sys_days counts in UTC. The time of day is simply added, so 25 hours would roll into the next
// day.
TimePoint at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// Follows the engine's real frame time: a paused game (time scale 0.00001) still sees the day go.
TEST(StandInWallClockTest, MovesWithRealFrameTimeAndWhatItIsAdvancedBy) {
    engine::Time time;
    StandInWallClock clock(time);
    EXPECT_EQ(clock.now(), at(2025, 1, 1, 12));
    clock.setStart(at(2025, 3, 10, 8));
    // At this scale the 90 frames make 1.5 real seconds but only 15 microseconds of game time.
    time.scale = 0.00001;
    for (int i = 0; i < 90; ++i)
        time.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), at(2025, 3, 10, 8, 0, 1) + milliseconds{500});

    // 86340 s is 23 h 59 min, so 08:00:01.5 on the 10th becomes 07:59:01.5 on the 11th.
    ASSERT_TRUE(clock.advance(StandInWallClock::Seconds{86340}));
    EXPECT_EQ(clock.now(), at(2025, 3, 11, 7, 59, 1) + milliseconds{500});
    // Going back is allowed, fractions included: 2 h and 0.5 s less gives exactly 05:59:01.
    ASSERT_TRUE(clock.advance(StandInWallClock::Seconds{-7200.5}));
    EXPECT_EQ(clock.now(), at(2025, 3, 11, 5, 59, 1));
}

TEST(StandInWallClockTest, RefusesToLeaveTheYearsItCanShow) {
    engine::Time time;
    StandInWallClock clock(time);
    clock.setStart(at(2199, 12, 31, 23, 59, 0));
    // 60 s would reach 2200-01-01T00:00:00, just past the range; the 59 s tried below land on its
    // last second.
    EXPECT_FALSE(clock.advance(StandInWallClock::Seconds{60}));
    // 1e300 would overflow an integer tick count and NaN compares false with any limit, so both
    // need a refusal of their own.
    EXPECT_FALSE(clock.advance(StandInWallClock::Seconds{1e300}));
    EXPECT_FALSE(clock.advance(StandInWallClock::Seconds{std::nan("")}));
    // A refused advance leaves the clock where it was.
    EXPECT_EQ(clock.now(), at(2199, 12, 31, 23, 59, 0));
    EXPECT_TRUE(clock.advance(StandInWallClock::Seconds{59}));

    clock.setStart(at(1970, 1, 1, 0, 0, 30));
    EXPECT_FALSE(clock.advance(StandInWallClock::Seconds{-31}));
    // Lands exactly on the epoch, the lowest time allowed; one second more would be in 1969.
    EXPECT_TRUE(clock.advance(StandInWallClock::Seconds{-30}));
    EXPECT_EQ(clock.now(), at(1970, 1, 1));
}

// An empty start means that the text must be refused.
struct StartText {
    const char* text;
    std::optional<TimePoint> start;
};
void PrintTo(const StartText& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class StandInWallClockStartTest : public ::testing::TestWithParam<StartText> {};

TEST_P(StandInWallClockStartTest, ReadsOnlyAnExistingUtcDateAndTime) {
    EXPECT_EQ(StandInWallClock::parseStart(GetParam().text), GetParam().start);
}

// 29 February passes in 2024 but not in 2025; missing seconds, a fraction or a sign in the year
// are refused too.
INSTANTIATE_TEST_SUITE_P(
    Texts, StandInWallClockStartTest,
    ::testing::Values(StartText{"2025-03-10T08:00:00", at(2025, 3, 10, 8)},
                      StartText{"2024-02-29T23:59:59", at(2024, 2, 29, 23, 59, 59)},
                      StartText{"1970-01-01T00:00:00", at(1970, 1, 1)},
                      StartText{"2199-12-31T23:59:59", at(2199, 12, 31, 23, 59, 59)},
                      StartText{"2025-02-29T00:00:00", std::nullopt},
                      StartText{"2025-13-01T00:00:00", std::nullopt},
                      StartText{"2025-01-01T23:60:00", std::nullopt},
                      StartText{"2025-01-01T12:00", std::nullopt},
                      StartText{"2025-01-01T12:00:00.5", std::nullopt},
                      StartText{"+025-01-01T12:00:00", std::nullopt},
                      StartText{"1969-12-31T23:59:59", std::nullopt},
                      StartText{"2200-01-01T00:00:00", std::nullopt}, StartText{"", std::nullopt}));

TEST(SystemWallClockTest, ShowsTheSystemTime) {
    const platform::SystemWallClock clock;
    const auto before = system_clock::now();
    // Taken between two system readings, so it has to lie between them unless the system time is
    // set back meanwhile.
    const auto shown = clock.now();
    EXPECT_GE(shown, before);
    EXPECT_LE(shown, system_clock::now());
}

// The game finds the clock in its engine's services while the stand-ins live, and not after.
TEST(WallClockServiceTest, ServicesSetTheHeadlessClockAndTakeItAway) {
    engine::Engine engine;
    {
        // The inner scope ends the services before the engine, so the second lookup still has a
        // live engine to ask.
        platform::Services services(engine, platform::Settings{}, ":memory:");
        EXPECT_EQ(engine.services().get<platform::WallClock>(), &services.clock());
    }
    EXPECT_EQ(engine.services().get<platform::WallClock>(), nullptr);
}

} // namespace
