// The ironshift binary on the headless wall clock: `--clock` fixes the start of a run, so two
// runs on one save file see exactly the time between them, and a pair of runs replays the same.
#include "fixtures/ChildRun.h"
#include "fixtures/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WallClockRunTest : public ::testing::Test {
protected:
    // A run of the game's own content from its splash, on the save file of the folder.
    fixtures::ChildOutput run(const std::string& clock, const std::string& script,
                              const std::string& name) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << script;
        return fixtures::runChild({IRONSHIFT_BINARY, "--headless", "--content",
                                   IRONSHIFT_CONTENT_DIR, "--scene", "Splash", "--script", path,
                                   "--save", (dir / "save.db").string(), "--clock", clock},
                                  dir);
    }

    // The first run plays a day less a minute (and its frames) on the clock and quits; the
    // second starts at `secondStart`.
    std::pair<fixtures::ChildOutput, fixtures::ChildOutput> twoRuns(const std::string& secondStart,
                                                                    const std::string& check) {
        fs::remove(dir / "save.db");
        auto first = run("2025-03-10T08:00:00",
                         "until active MainMenu within 2\n"
                         "clock advance 86340\n"
                         "load GamePlay\n"
                         "expect inactive DailyReward/DailyAward\n",
                         "first.txt");
        auto second = run(secondStart, "until active MainMenu within 2\n" + check, "second.txt");
        return {std::move(first), std::move(second)};
    }

    fixtures::ChildRunFolder folder{"ironshift-clock"};
    const fs::path& dir = folder.path;
    fixtures::ScopedEnv data{"XDG_DATA_HOME", dir.c_str()};
};

struct SecondStart {
    const char* clock;
    const char* check;
};
void PrintTo(const SecondStart& c, std::ostream* os) {
    *os << c.clock;
}

class WallClockSecondRunTest : public WallClockRunTest,
                               public ::testing::WithParamInterface<SecondStart> {};

// The frames of both runs cancel out: the second sees exactly its start less the first's.
TEST_P(WallClockSecondRunTest, SeesTheTimeBetweenTheStartsGiven) {
    const auto [first, second] = twoRuns(GetParam().clock, GetParam().check);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0) << second.err;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WallClockSecondRunTest,
    ::testing::Values(SecondStart{"2025-03-11T07:59:59",
                                  "expect log Daily reward clock: 23 h\n"
                                  "expect no log Claim Reward\n"
                                  "expect inactive DailyReward/DailyAward\n"},
                      SecondStart{"2025-03-11T08:00:00", "expect log Claim Reward\n"
                                                         "expect active DailyReward/DailyAward\n"},
                      // Set back a day: no time counted, nothing paid.
                      SecondStart{"2025-03-09T08:00:00",
                                  "expect log ~earlier than the time it has counted to\n"
                                  "expect no log Claim Reward\n"}));

TEST_F(WallClockRunTest, AdvancePastTheLastYearFailsItsLine) {
    const auto o =
        run("2199-12-31T23:00:00", "frames 1\nclock advance 3500\nclock advance 200\n", "late.txt");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find((dir / "late.txt").string() +
                         ":3: clock advance: the clock would leave the years 1970 to 2199"),
              std::string::npos)
        << o.err;
}

// Nothing from the system's clock reaches the log: the same pair of runs writes the same lines.
TEST_F(WallClockRunTest, APairOfRunsReplaysByteForByte) {
    const std::string check = "click DailyReward/DailyAward/Claim\n"
                              "expect pref coins 50\n";
    const auto [first, second] = twoRuns("2025-03-11T08:00:00", check);
    ASSERT_EQ(second.status, 0) << second.err;
    const auto [firstAgain, secondAgain] = twoRuns("2025-03-11T08:00:00", check);
    EXPECT_EQ(firstAgain.err, first.err);
    EXPECT_EQ(secondAgain.err, second.err);
    EXPECT_EQ(secondAgain.out, second.out);
}

} // namespace
