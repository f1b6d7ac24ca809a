#include "platform/Services.h"

#include "platform/AdMediation.h"
#include "platform/AdNetwork.h"
#include "platform/Analytics.h"
#include "platform/NativePlugin.h"
#include "platform/UrlOpener.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "services/NobraBigBannerAd.h"
#include "services/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class ServicesTest : public fixtures::PlatformFixture {};

TEST_F(ServicesTest, StandInsAreWhatTheGameReachesUntilDestroyed) {
    const engine::ServiceTable& table = engine.services();
    EXPECT_EQ(table.get<platform::AdMediation>(), &mediation());
    EXPECT_EQ(table.get<platform::AdNetwork>(), &network());
    EXPECT_EQ(table.get<platform::NativePlugin>(), &plugin());
    EXPECT_EQ(table.get<platform::Analytics>(), &analytics());
    EXPECT_EQ(table.get<platform::UrlOpener>(), &urls());
    EXPECT_EQ(table.get<const platform::Settings>(), &services->settings());
    // The static facades find them through the running engine.
    AdsUtility::showAd(2);
    CustomAnalytics::logDesignEvent("Opened");
    EXPECT_EQ(mediation().interstitials(), std::vector<int>{2});
    EXPECT_TRUE(analytics().seen("Opened"));

    // The table belongs to the engine and outlives the services, so its entries have to be cleared
    // and not left pointing at freed objects.
    services.reset();
    EXPECT_EQ(table.get<platform::AdMediation>(), nullptr);
    EXPECT_EQ(table.get<platform::AdNetwork>(), nullptr);
    EXPECT_EQ(table.get<platform::NativePlugin>(), nullptr);
    EXPECT_EQ(table.get<platform::Analytics>(), nullptr);
    EXPECT_EQ(table.get<platform::UrlOpener>(), nullptr);
    EXPECT_EQ(table.get<const platform::Settings>(), nullptr);
    AdsUtility::showAd(2);
    CustomAnalytics::logDesignEvent("Closed");
    EXPECT_TRUE(logged("Ads: showInterstitial failed: the ad mediation SDK is not running"));
    EXPECT_TRUE(logged("Analytics: logEvent failed: the analytics SDK is not running"));
}

// A component asks its own engine; the static facades ask the running (newest) one.
TEST_F(ServicesTest, ComponentsReachTheirOwnEnginesServices) {
    auto& banner = engine.createObject("BigBanner").addComponent<NobraBigBannerAd>();
    {
        // Being newer, this engine becomes the running one, so the facade's event lands in its
        // analytics while the banner still goes to the first engine's network. At the end of the
        // block otherServices is destroyed before the engine it refers to.
        engine::Engine other;
        platform::Services otherServices(other, fixtures::testSettings(),
                                         platform::StandInAnalytics::kMemoryOnly);
        banner.ShowLargeBanner(120, 320, 222, 160);
        CustomAnalytics::logDesignEvent("WhileTwoRun");
        EXPECT_EQ(network().views().size(), 1u);
        EXPECT_TRUE(otherServices.network().views().empty());
        EXPECT_TRUE(otherServices.analytics().seen("WhileTwoRun"));
        EXPECT_FALSE(analytics().seen("WhileTwoRun"));
    }
    CustomAnalytics::logDesignEvent("AfterOtherEnded");
    EXPECT_TRUE(analytics().seen("AfterOtherEnded"));
}

TEST_F(ServicesTest, FrameWorkStopsWithTheServices) {
    fixtures::CallCounter started;
    mediation().initializationSucceeded.add(&started, &fixtures::CallCounter::hit);
    // The answer is due on a later frame, so it is still pending when the services go.
    mediation().initialize(true);
    services.reset(); // its frame hook must not run on the freed stand-ins
    frames(2);
    EXPECT_EQ(started.calls, 0);
}

TEST_F(ServicesTest, RunnerHooksReachTheStandIns) {
    std::string error;
    EXPECT_TRUE(services->adCommand("unavailable", error));
    EXPECT_FALSE(mediation().isRewardedVideoAvailable(4));
    // No video is playing, so the command is refused and the reason is left in error.
    EXPECT_FALSE(services->adCommand("complete", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(services->analyticsSeen("Opened"));
    analytics().logEvent("Opened");
    EXPECT_TRUE(services->analyticsSeen("Opened"));
}

class ServicesDeathTest : public fixtures::PlatformFixture {};

TEST_F(ServicesDeathTest, SecondServicesOnOneEngineIsCaught) {
    // In a debug build the statement must die with this message; with NDEBUG defined, gtest merely
    // runs it and expects no death.
    EXPECT_DEBUG_DEATH(platform::Services(engine, fixtures::testSettings(),
                                          platform::StandInAnalytics::kMemoryOnly),
                       "one platform::Services per engine");
}

} // namespace
