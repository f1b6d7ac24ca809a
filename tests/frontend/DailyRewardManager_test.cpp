#include "engine/Engine.h"
#include "fixtures/ContentGame.h"
#include "frontend/DailyRewardManager.h"
#include "platform/StandInWallClock.h"
#include "state/DurationText.h"
#include "state/GameConstants.h"
#include "state/PackedDateTime.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono;
using platform::StandInWallClock;

const StandInWallClock::TimePoint kStart = *StandInWallClock::parseStart("2025-03-10T08:00:00");

std::string packedText(StandInWallClock::TimePoint instant) {
    return PackedDateTime::format(PackedDateTime::encode(instant));
}

// The daily reward clock in the real gameplay scene, on the headless clock, as a fresh process.
class DailyRewardClockTest : public fixtures::ContentGame {
protected:
    void SetUp() override {
        GameConstants::adjustTimer = false;
        GameConstants::difference = Duration::zero();
        GameConstants::gameStartTime = 0;
        services.clock().setStart(kStart);
    }

    void advance(double seconds) {
        ASSERT_TRUE(services.clock().advance(StandInWallClock::Seconds{seconds}));
    }
    std::string accumulated() const { return DurationText::format(GameConstants::difference); }
    std::string stored(const std::string& key) { return engine.prefs().getString(key, "absent"); }
    bool logged(const std::string& part) {
        return std::ranges::any_of(engine.log().lines(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }
    long claimRewardLines() { return std::ranges::count(engine.log().lines(), "Claim Reward"); }
    bool awardOpen() { return active("DailyReward/DailyAward"); }
};

TEST_F(DailyRewardClockTest, FirstRunStartsAtZeroAndItsQuitStoresBothKeys) {
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    EXPECT_EQ(accumulated(), "00:00:00");
    EXPECT_TRUE(engine.log().contains("Daily reward clock: 0 h"));
    advance(90);
    engine.quit();
    EXPECT_EQ(stored("differnce"), "00:01:30");
    EXPECT_EQ(stored("sysString"), packedText(kStart + std::chrono::seconds{90}));
    EXPECT_TRUE(engine.log().contains("Daily reward time: 00:01:30"));
    EXPECT_EQ(claimRewardLines(), 0);
}

struct StoredPair {
    const char* name;
    std::optional<std::string> differnce;
    std::optional<std::string> sysString; // text as stored; absent when none
    const char* accumulated;              // after the first reckoning of the run
    bool due;
    const char* logPart; // a line that must be written, or empty
};
void PrintTo(const StoredPair& c, std::ostream* os) {
    *os << c.name;
}

std::string quitBefore(std::chrono::seconds ago) {
    return packedText(kStart - ago);
}

class DailyRewardStoredPairTest : public DailyRewardClockTest,
                                  public ::testing::WithParamInterface<StoredPair> {};

TEST_P(DailyRewardStoredPairTest, FirstReckoningOfTheRunAddsTheTimeSinceTheLastQuit) {
    const StoredPair& c = GetParam();
    if (c.differnce)
        engine.prefs().setString("differnce", *c.differnce);
    if (c.sysString)
        engine.prefs().setString("sysString", *c.sysString);
    enterMainMenu();
    EXPECT_EQ(accumulated(), c.accumulated);
    EXPECT_EQ(DailyRewardManager::rewardDue(), c.due);
    EXPECT_EQ(awardOpen(), c.due);
    EXPECT_EQ(claimRewardLines(), c.due ? 1 : 0);
    if (*c.logPart) {
        EXPECT_TRUE(logged(c.logPart)) << c.logPart;
    }
}

const std::string kBeyondLastDate = PackedDateTime::format(static_cast<std::int64_t>(
    (std::uint64_t(1) << 63) |
    std::uint64_t(PackedDateTime::ticksCeiling - 2 * PackedDateTime::ticksPerDay)));

INSTANTIATE_TEST_SUITE_P(
    Saves, DailyRewardStoredPairTest,
    ::testing::Values(
        StoredPair{"MinuteShortThenAMinuteAway", "23:59:00", quitBefore(minutes{1}), "1.00:00:00",
                   true, "Claim Reward"},
        StoredPair{"MinuteShortThenLessThanAMinuteAway", "23:59:00",
                   quitBefore(std::chrono::seconds{59}), "23:59:59", false,
                   "Daily reward clock: 23 h"},
        StoredPair{"MoreThanADayStored", "1.00:00:01", quitBefore(std::chrono::seconds{0}),
                   "1.00:00:01", true, "Daily reward clock: 0 h"},
        StoredPair{"CorruptDurationCountsOnlyTheTimeAway", "yesterday", quitBefore(hours{1}),
                   "01:00:00", false, "Save key \"differnce\" holds \"yesterday\""},
        StoredPair{"DurationStoredAsANumber", "86400", quitBefore(hours{2}), "02:00:00", false,
                   "Save key \"differnce\" holds \"86400\""},
        StoredPair{"CorruptDateCountsNoTimeAway", "05:00:00", "soon", "05:00:00", false,
                   "Save key \"sysString\" holds \"soon\""},
        StoredPair{"DatePastTheLastDayAClockShows", "02:00:00", kBeyondLastDate, "02:00:00", false,
                   "past the last date a clock shows"},
        StoredPair{"ClockSetBackBeforeTheLastQuit", "23:00:00", quitBefore(-hours{2}), "23:00:00",
                   false, "the time now is 02:00:00 earlier"},
        StoredPair{"NegativeStoredDurationCountsAsNone", "-03:00:00", quitBefore(hours{1}),
                   "01:00:00", false, ""},
        StoredPair{"LargestDurationDoesNotWrap", "10675199.02:48:05.4775807", quitBefore(hours{1}),
                   "10675199.02:48:05.4775807", true, "Claim Reward"}));

// Each stretch of a run is counted once however often the scene reloads: the quit adds only the
// time since the last reckoning, not the whole run again on top of what a reload counted.
TEST_F(DailyRewardClockTest, ReloadsCountEachStretchOfTheRunOnce) {
    engine.prefs().setString("differnce", "01:00:00");
    engine.prefs().setString("sysString", packedText(kStart));
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(engine.loadScene("GamePlay"));
        advance(600);
    }
    EXPECT_EQ(accumulated(), "01:20:00");
    engine.quit();
    EXPECT_EQ(stored("differnce"), "01:30:00");
    EXPECT_EQ(stored("sysString"), packedText(kStart + minutes{30}));
}

// The award is due once per day: reloads before the claim offer it again but announce it once,
// and after the claim no reload finds it due until another day has gathered.
TEST_F(DailyRewardClockTest, OneDayGivesOneClaimWhateverTheReloads) {
    engine.prefs().setString("differnce", "23:00:00");
    engine.prefs().setString("sysString", packedText(kStart));
    enterMainMenu();
    EXPECT_FALSE(awardOpen());
    advance(3600);
    enterMainMenu();
    ASSERT_TRUE(awardOpen());
    enterMainMenu();
    EXPECT_TRUE(awardOpen()) << "an award not yet claimed is offered again";
    EXPECT_EQ(claimRewardLines(), 1);

    click("DailyReward/DailyAward/Claim");
    EXPECT_EQ(engine.prefs().getInt("coins", 0), 50);
    EXPECT_EQ(stored("differnce"), "00:00:00") << "stored at once, not only at the quit";
    for (int load = 0; load < 3; ++load) {
        enterMainMenu();
        EXPECT_FALSE(awardOpen());
    }
    EXPECT_EQ(claimRewardLines(), 1);
    EXPECT_EQ(engine.prefs().getInt("coins", 0), 50);

    advance(86400);
    enterMainMenu();
    EXPECT_TRUE(awardOpen());
    EXPECT_EQ(claimRewardLines(), 2);
}

// A clock set back and forward again around a claim counts the time it went over once: the
// claimed day is not paid a second time, and the accumulated time never goes below zero.
TEST_F(DailyRewardClockTest, ClockSetBackAndForthPaysOneDayOnce) {
    engine.prefs().setString("differnce", "1.00:00:00");
    engine.prefs().setString("sysString", packedText(kStart));
    enterMainMenu();
    click("DailyReward/DailyAward/Claim");
    const std::string claimedAt = stored("sysString");

    advance(-86400);
    enterMainMenu();
    EXPECT_TRUE(logged("earlier than the time it has counted to"));
    EXPECT_GE(GameConstants::difference, Duration::zero());
    engine.quit();
    EXPECT_EQ(stored("sysString"), claimedAt) << "the later time counted to is kept";

    advance(86400);
    enterMainMenu();
    EXPECT_FALSE(awardOpen());
    EXPECT_LT(GameConstants::difference, std::chrono::seconds{1});
    EXPECT_EQ(engine.prefs().getInt("coins", 0), 50);
}

// The award waits for the main menu: a load that opens a level counts the time but offers
// nothing, and the next main-menu entry does.
TEST_F(DailyRewardClockTest, DueAwardOpensOnlyOnTheMainMenu) {
    engine.prefs().setString("differnce", "1.00:00:00");
    GameConstants::TakeToSs = true;
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    engine.step(1.0 / 60.0);
    ASSERT_TRUE(active("LevelSelection"));
    EXPECT_FALSE(awardOpen());
    enterMainMenu();
    EXPECT_TRUE(awardOpen());
}

} // namespace
