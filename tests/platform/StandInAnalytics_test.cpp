#include "platform/StandInAnalytics.h"

#include "platform/SdkError.h"
#include "services/PlatformFixture.h"

#include "fixtures/ScopedEnv.h"
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

TEST(StandInAnalytics, DefaultPathIsInTheUsersDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string path;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; empty or relative, it gives way to
    // .local/share under HOME. With neither variable there is no path at all.
    for (const Case& c :
         {Case{"/data", "/home/p", "/data/ironshift/analytics.jsonl"},
          Case{"", "/home/p", "/home/p/.local/share/ironshift/analytics.jsonl"},
          Case{"relative", "/home/p", "/home/p/.local/share/ironshift/analytics.jsonl"},
          Case{nullptr, nullptr, ""}}) {
        // The null case is replaced by a text first, because a std::string cannot be built from a
        // null pointer.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        fixtures::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        fixtures::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::StandInAnalytics::defaultPath(), c.path);
        EXPECT_EQ(platform::StandInAnalytics().path(), c.path);
    }
}

TEST(StandInAnalytics, EventsAreAppendedAcrossRuns) {
    const auto folder = fixtures::testFolder();
    // The test does not create "deeper", so logging has to make missing folders.
    const auto path = (folder / "deeper" / "analytics.jsonl").string();
    // This temporary object ends with the statement and stands for a finished run.
    platform::StandInAnalytics(path).logEvent("First");
    platform::StandInAnalytics second(path);
    second.logEvent("Second");
    EXPECT_FALSE(second.seen("First")) << "memory is per run";

    // The second object is still alive here, so its event must have reached the file by the time
    // logEvent() returned.
    std::ifstream file(path);
    std::vector<std::string> events;
    for (std::string line; std::getline(file, line);)
        events.push_back(nlohmann::json::parse(line).at("event"));
    EXPECT_EQ(events, (std::vector<std::string>{"First", "Second"}));
    std::filesystem::remove_all(folder);
}

TEST(StandInAnalytics, NoDataFolderStillKeepsTheEvent) {
    fixtures::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    fixtures::ScopedEnv home("HOME", nullptr);
    platform::StandInAnalytics analytics;
    // The caller hears of the failed write through the exception, yet the event is still
    // remembered.
    EXPECT_THROW(analytics.logEvent("Lost"), platform::SdkError);
    EXPECT_TRUE(analytics.seen("Lost"));
}

TEST(StandInAnalytics, MemoryOnlyWritesNoFile) {
    const auto folder = fixtures::testFolder();
    std::filesystem::create_directories(folder);
    const auto before = std::filesystem::current_path();
    // Working in an empty folder exposes a file written under a relative name.
    std::filesystem::current_path(folder);
    platform::StandInAnalytics analytics(platform::StandInAnalytics::kMemoryOnly);
    EXPECT_NO_THROW(analytics.logEvent("Kept"));
    EXPECT_TRUE(analytics.seen("Kept"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Goes back before the folder is deleted, so the process is not left in a folder that no
    // longer exists.
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}

// A long session keeps only recent names; a run that checks them keeps every one.
TEST(StandInAnalytics, OnlyACheckedRunKeepsEveryName) {
    constexpr std::size_t kSent = 10 * platform::StandInAnalytics::kRecentEvents;
    for (const bool keepAll : {false, true}) {
        SCOPED_TRACE(keepAll ? "kept" : "recent");
        platform::StandInAnalytics analytics(platform::StandInAnalytics::kMemoryOnly);
        // Set before the first event, as names already dropped could not be brought back.
        analytics.keepAll(keepAll);
        for (std::size_t i = 0; i < kSent; ++i)
            analytics.logEvent("Event" + std::to_string(i));
        EXPECT_TRUE(analytics.seen("Event" + std::to_string(kSent - 1)));
        // Without keepAll the list may grow past kRecentEvents but must stay below twice that,
        // which leaves room to drop old names in batches.
        EXPECT_GE(analytics.events().size(), platform::StandInAnalytics::kRecentEvents);
        EXPECT_EQ(analytics.seen("Event0"), keepAll);
        if (keepAll)
            EXPECT_EQ(analytics.events().size(), kSent);
        else
            EXPECT_LT(analytics.events().size(), 2 * platform::StandInAnalytics::kRecentEvents);
    }
}

} // namespace
