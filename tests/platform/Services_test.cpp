#include "platform/Services.h"

#include "platform/AdMediation.h"
#include "platform/AdNetwork.h"
#include "platform/Analytics.h"
#include "platform/NativePlugin.h"
#include "platform/UrlOpener.h"
#include "services/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class ServicesTest : public fixtures::PlatformFixture {};

TEST_F(ServicesTest, StandInsAreTheSharedInstancesUntilDestroyed) {
    EXPECT_EQ(platform::Services::current(), services.get());
    EXPECT_EQ(platform::AdMediation::instance(), &mediation());
    EXPECT_EQ(platform::AdNetwork::instance(), &network());
    EXPECT_EQ(platform::NativePlugin::instance(), &plugin());
    EXPECT_EQ(platform::Analytics::instance(), &analytics());
    EXPECT_EQ(platform::UrlOpener::instance(), &urls());
    {
        platform::Services inner(engine, fixtures::testSettings(),
                                 (folder / "inner.jsonl").string());
        EXPECT_EQ(platform::AdMediation::instance(), &inner.mediation());
        EXPECT_EQ(platform::Services::current(), &inner);
    }
    EXPECT_EQ(platform::AdMediation::instance(), &mediation());
    EXPECT_EQ(platform::Services::current(), services.get());

    services.reset();
    EXPECT_EQ(platform::Services::current(), nullptr);
    EXPECT_EQ(platform::AdMediation::instance(), nullptr);
    EXPECT_EQ(platform::AdNetwork::instance(), nullptr);
    EXPECT_EQ(platform::NativePlugin::instance(), nullptr);
    EXPECT_EQ(platform::Analytics::instance(), nullptr);
    EXPECT_EQ(platform::UrlOpener::instance(), nullptr);
}

TEST_F(ServicesTest, FrameWorkStopsWithTheServices) {
    fixtures::CallCounter started;
    mediation().initializationSucceeded.add(&started, &fixtures::CallCounter::hit);
    mediation().initialize(true);
    services.reset(); // its frame hook must not run on the freed stand-ins
    frames(2);
    EXPECT_EQ(started.calls, 0);
}

TEST_F(ServicesTest, RunnerHooksReachTheStandIns) {
    std::string error;
    EXPECT_TRUE(services->adCommand("unavailable", error));
    EXPECT_FALSE(mediation().isRewardedVideoAvailable(4));
    EXPECT_FALSE(services->adCommand("complete", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(services->analyticsSeen("Opened"));
    analytics().logEvent("Opened");
    EXPECT_TRUE(services->analyticsSeen("Opened"));
}

} // namespace
