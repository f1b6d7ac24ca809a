#pragma once
#include "engine/Engine.h"
#include "platform/Services.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInAdNetwork.h"
#include "platform/StandInAnalytics.h"
#include "platform/StandInNativePlugin.h"
#include "platform/StandInUrlOpener.h"
#include "services/AdsUtility.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace fixtures {

// Settings of the tests, apart from the shipped file so a change there breaks no test.
inline platform::Settings testSettings() {
    platform::Settings s;
    s.bigBannerId = "test-big-banner";
    s.nativePluginClass = "com.test.Utills";
    s.privacyPolicyUrl = "https://privacy.test";
    s.termsUrl = "https://terms.test";
    s.rateUsUrl = "https://rate.test";
    s.moreGamesUrl = "https://more.test";
    s.rewardedVideoAvailable = true;
    s.rewardedVideoSeconds = 2.0;
    s.bannerLoads = true;
    return s;
}

// A folder of the running test's own under the system's temporary folder.
inline std::filesystem::path testFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() /
           ("ironshift-" + std::to_string(::getpid()) + "-" + name);
}

// An engine with the platform stand-ins, analytics written to the test's own folder, and the
// facades' process-wide counters back at their start values.
class PlatformFixture : public ::testing::Test {
protected:
    PlatformFixture()
        : services(std::make_unique<platform::Services>(engine, testSettings(),
                                                        (folder / "analytics.jsonl").string())) {
        AdsUtility::ad_Counter = 0;
        AdsUtility::fullClassName.clear();
    }
    ~PlatformFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    platform::StandInAdMediation& mediation() { return services->mediation(); }
    platform::StandInAdNetwork& network() { return services->network(); }
    platform::StandInNativePlugin& plugin() { return services->plugin(); }
    platform::StandInAnalytics& analytics() { return services->analytics(); }
    platform::StandInUrlOpener& urls() { return services->urls(); }

    bool logged(const std::string& line) { return engine.log().contains(line); }
    long timesLogged(const std::string& line) {
        const auto& lines = engine.log().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.step();
    }

    const std::filesystem::path folder = testFolder();
    engine::Engine engine; // outlives the services, which go first
    std::unique_ptr<platform::Services> services;
};

// Counts the calls of a channel without arguments.
struct CallCounter : engine::Tracked {
    int calls = 0;
    void hit() { ++calls; }
};

} // namespace fixtures
