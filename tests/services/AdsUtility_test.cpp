/*
 * Calls the static ad functions on the fixture's platform and checks what reached the mediation
 * SDK, the native plugin, the ad network and the log. Interstitial requests share a static counter
 * that sends the third of a cycle to placement zero; the big banner is sized from the screen at
 * the time it is shown; a rewarded video pays out through an event raised in a later frame. The
 * last test makes the same calls with a bare engine, where failures end in the log and not in
 * exceptions.
 */
#include "services/AdsUtility.h"
#include "services/NobraBigBannerAd.h"
#include "services/PlatformFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using fixtures::PlatformFixture;
class AdsUtilityTest : public PlatformFixture {};

// --- Interstitial cycle -------------------------------------------------------------------------

struct CycleCase {
    const char* name;
    std::vector<int> calls; // an index for showAd, -1 for showExitAd
    // Placements the mediation SDK should receive, in order; must not be empty, since the test
    // reads the last one.
    std::vector<int> placements;
    int exitDialogs;
};
// gtest finds this by argument-dependent lookup and prints the case name where it would otherwise
// dump the struct's bytes.
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialCycleTest : public PlatformFixture,
                              public ::testing::WithParamInterface<CycleCase> {};

TEST_P(InterstitialCycleTest, EveryThirdRequestGoesToPlacementZero) {
    const CycleCase& c = GetParam();
    for (int call : c.calls) {
        if (call < 0)
            AdsUtility::showExitAd();
        else
            AdsUtility::showAd(call);
    }
    EXPECT_EQ(mediation().interstitials(), c.placements);
    EXPECT_TRUE(logged("Interstitial shown: placement " + std::to_string(c.placements.back())));
    EXPECT_EQ(plugin().exitDialogs(), c.exitDialogs);
    EXPECT_EQ(timesLogged("Exit dialog shown"), c.exitDialogs);
}

// In {2, -1, 2, 2} the exit ad is the second request and uses placement 0 by its own rule; the
// next request is the third and goes to 0 as well, and the fourth starts over at 2. When the exit
// ad is itself the third, the two requests after it keep their index.
INSTANTIATE_TEST_SUITE_P(
    Requests, InterstitialCycleTest,
    ::testing::Values(CycleCase{"FourthStartsANewCycle", {2, 2, 2, 2}, {2, 2, 0, 2}, 0},
                      CycleCase{"IndexIsKeptOffTheThird", {1, 3, 2, 3}, {1, 3, 0, 3}, 0},
                      CycleCase{"ExitAdCountsTowardTheCycle", {2, -1, 2, 2}, {2, 0, 0, 2}, 1},
                      CycleCase{"ExitAdAsThirdEndsTheCycle", {2, 2, -1, 2, 2}, {2, 2, 0, 2, 2}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsUtilityTest, ExitAdStillShowsTheInterstitialWhenThePluginRefuses) {
    // An unknown class makes the plugin call fail; the failure is logged, and the interstitial
    // request still goes out to placement 0.
    AdsUtility::fullClassName = "com.nowhere.Missing";
    EXPECT_NO_THROW(AdsUtility::showExitAd());
    EXPECT_EQ(plugin().exitDialogs(), 0);
    EXPECT_TRUE(
        logged("Ads: showExitDialog failed: native plugin: no class \"com.nowhere.Missing\""));
    EXPECT_EQ(mediation().interstitials(), std::vector<int>{0});
}

TEST_F(AdsUtilityTest, BannerShowAndHide) {
    AdsUtility::showBanner();
    EXPECT_TRUE(mediation().bannerVisible());
    EXPECT_TRUE(logged("Banner shown: placement 0"));
    AdsUtility::hideBanner();
    EXPECT_FALSE(mediation().bannerVisible());
    EXPECT_TRUE(logged("Hiding Banner in Utils."));
    EXPECT_TRUE(logged("Banner hidden"));
}

// --- Big banner geometry ------------------------------------------------------------------------

struct GeometryCase {
    const char* name;
    engine::Screen screen;
    BigBannerPosition position;
    // Expected size and top-left corner, in density-independent pixels.
    int width, height, x, y;
};
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

class BigBannerGeometryTest : public PlatformFixture,
                              public ::testing::WithParamInterface<GeometryCase> {
protected:
    void SetUp() override { engine.createObject("BigBanner").addComponent<NobraBigBannerAd>(); }
};

TEST_P(BigBannerGeometryTest, SizeAndPlaceInDensityIndependentPixels) {
    const GeometryCase& c = GetParam();
    // The screen changes after the component was created, so the size must be worked out when the
    // banner is shown.
    engine.screen() = c.screen;
    AdsUtility::showBigBanner(c.position);
    const auto views = network().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->width(), c.width);
    EXPECT_EQ(views[0]->height(), c.height);
    EXPECT_EQ(views[0]->x(), c.x);
    EXPECT_EQ(views[0]->y(), c.y);
}

// Pixels are divided by dpi / 160, so 480 dpi gives 1080 / 3 = 360 and 1920 / 3 = 640. Half the
// height and a third of the width make the size. At 560 dpi, x is 411 - 20 - 137 = 254 and y is
// 365 - 182 = 183, with fractions cut and not rounded.
INSTANTIATE_TEST_SUITE_P(
    Screens, BigBannerGeometryTest,
    ::testing::Values(
        // H 640, W 360: height 320, width 120, x 360 - 18 - 120, y 320 - 160.
        GeometryCase{"Right", {1080, 1920, 480.0f}, BigBannerPosition::Right, 120, 320, 222, 160},
        GeometryCase{"Left", {1080, 1920, 480.0f}, BigBannerPosition::Left, 120, 320, 18, 160},
        GeometryCase{"UnknownPositionGoesToTheCorner",
                     {1080, 1920, 480.0f},
                     static_cast<BigBannerPosition>(7),
                     120,
                     320,
                     0,
                     0},
        // Density 3.5: H 731, W 411, height 365, width 137; every step truncates.
        GeometryCase{"FractionalDensityTruncates",
                     {1440, 2560, 560.0f},
                     BigBannerPosition::Right,
                     137,
                     365,
                     254,
                     183}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsUtilityTest, BigBannerRefusedOnAScreenWithoutDensity) {
    engine.createObject("BigBanner").addComponent<NobraBigBannerAd>();
    // A density of 0 gives no scale to convert pixels with, so the request is refused and no view
    // is created.
    engine.screen() = {1080, 1920, 0.0f};
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    EXPECT_TRUE(network().views().empty());
    EXPECT_TRUE(logged("Ads: showBigBanner refused: screen 1080x1920 at 0 dpi"));
}

TEST_F(AdsUtilityTest, HideBigBannerRemovesTheView) {
    engine.createObject("BigBanner").addComponent<NobraBigBannerAd>();
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    const auto view = network().views().at(0);
    AdsUtility::hideBigBanner();
    EXPECT_TRUE(logged("Hiding Banner in Utils."));
    EXPECT_TRUE(view->destroyed());
    EXPECT_TRUE(network().views().empty());
}

// --- Rewarded videos ----------------------------------------------------------------------------

class RewardedVideoTest : public AdsUtilityTest {
protected:
    void SetUp() override {
        mediation().rewardedVideoCompleted.add(&reward, &fixtures::CallCounter::hit);
    }
    void TearDown() override {
        // The handler points at a member of this test, so it has to come off before that member is
        // destroyed.
        mediation().rewardedVideoCompleted.remove(&reward, &fixtures::CallCounter::hit);
    }
    fixtures::CallCounter reward;
};

TEST_F(RewardedVideoTest, AvailableVideoIsShownAndTheNextOneRequested) {
    EXPECT_TRUE(AdsUtility::showRewardedVideo());
    const std::vector<std::string> expected{
        "Rewarded Button Clicked... showRewardedVideo", "Rewarded video shown: placement 4",
        "Rewarded video loading: placement 4",
        "Rewarded Button Clicked... IsRewardedVideoAvailable 4"};
    const auto& lines = engine.log().lines();
    // Guards the iterator arithmetic below, which compares the last four lines and ignores earlier
    // ones.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - expected.size(), lines.end()), expected);
    EXPECT_EQ(mediation().rewardedLoads(), std::vector<int>{4});
    EXPECT_TRUE(plugin().toasts().empty());

    // The video plays 2 s of real time; the reward comes from a later frame, once.
    EXPECT_EQ(reward.calls, 0);
    // 119 frames of 1/60 s fall just short of 2 s and the 120th completes it; the 200 after that
    // show the event does not repeat.
    frames(119);
    EXPECT_EQ(reward.calls, 0);
    frames(1);
    EXPECT_EQ(reward.calls, 1);
    frames(200);
    EXPECT_EQ(reward.calls, 1);
}

TEST_F(RewardedVideoTest, UnavailableVideoShowsTheToastAndRequestsOne) {
    mediation().setRewardedVideoAvailable(false);
    EXPECT_FALSE(AdsUtility::showRewardedVideo());
    EXPECT_TRUE(logged("Rewarded Button Clicked... NotRewardedVideoAvailable 4"));
    EXPECT_FALSE(logged("Rewarded Button Clicked... IsRewardedVideoAvailable 4"));
    EXPECT_EQ(plugin().toasts(),
              std::vector<std::string>{"No Video is Availble, Please Try Later."});
    EXPECT_TRUE(logged("Toast: No Video is Availble, Please Try Later."));
    // A new load is requested even though nothing was shown.
    EXPECT_EQ(mediation().rewardedLoads(), std::vector<int>{4});
    EXPECT_FALSE(mediation().playingRewardedVideo());
    frames(300);
    EXPECT_EQ(reward.calls, 0);
}

TEST_F(RewardedVideoTest, SecondRequestWhileOneVideoPlaysStartsNone) {
    ASSERT_TRUE(AdsUtility::showRewardedVideo());
    // A playing video makes the second request take the unavailable path, toast included.
    EXPECT_FALSE(AdsUtility::showRewardedVideo());
    EXPECT_EQ(plugin().toasts(),
              std::vector<std::string>{"No Video is Availble, Please Try Later."});
    frames(300);
    EXPECT_EQ(reward.calls, 1) << "only the first video pays";
}

// --- Without an SDK -----------------------------------------------------------------------------

TEST(AdsUtilityWithoutSdk, EveryOperationLogsInsteadOfFailing) {
    engine::Engine engine;
    // The counter is static and carries over between tests, so it is cleared here and again at the
    // end to keep the interstitial cycle predictable.
    AdsUtility::ad_Counter = 0;
    const std::vector<std::function<void()>> operations{
        [] { AdsUtility::showAd(1); },
        [] { AdsUtility::showExitAd(); },
        [] { AdsUtility::showBanner(); },
        [] { AdsUtility::hideBanner(); },
        [] { AdsUtility::showBigBanner(BigBannerPosition::Left); },
        [] { AdsUtility::hideBigBanner(); },
        [] { EXPECT_FALSE(AdsUtility::showRewardedVideo()); }};
    for (const auto& operation : operations)
        EXPECT_NO_THROW(operation());
    const auto& log = engine.log();
    EXPECT_TRUE(log.contains("Ads: showInterstitial failed: the ad mediation SDK is not running"));
    EXPECT_TRUE(log.contains("Ads: showExitDialog failed: the native plugin is not running"));
    EXPECT_TRUE(log.contains("Ads: no NobraBigBannerAd in the scene for the big banner"));
    // This load is requested by showRewardedVideo, which reports false but still tries to fetch a
    // video.
    EXPECT_TRUE(log.contains("Ads: loadRewardedVideo failed: the ad mediation SDK is not running"));
    AdsUtility::ad_Counter = 0;
}

} // namespace
