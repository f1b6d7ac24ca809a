#include "platform/StandInAdMediation.h"

#include "platform/SdkError.h"
#include "services/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class StandInAdMediationTest : public fixtures::PlatformFixture {
protected:
    void SetUp() override {
        mediation().initializationSucceeded.add(&started, &fixtures::CallCounter::hit);
        mediation().rewardedVideoCompleted.add(&reward, &fixtures::CallCounter::hit);
    }
    // The counters belong to this class and are destroyed before the base fixture, so they are
    // taken off the events here, while both sides still exist. Each add in SetUp needs its
    // matching remove.
    void TearDown() override {
        mediation().initializationSucceeded.remove(&started, &fixtures::CallCounter::hit);
        mediation().rewardedVideoCompleted.remove(&reward, &fixtures::CallCounter::hit);
    }
    bool command(const std::string& word) {
        // Cleared first, so that error never holds the message of an earlier command.
        error.clear();
        return services->adCommand(word, error);
    }

    fixtures::CallCounter started, reward;
    std::string error;
};

TEST_F(StandInAdMediationTest, InitialisationSucceedsOnALaterFrame) {
    mediation().initialize(false);
    EXPECT_FALSE(mediation().isInitialized());
    EXPECT_EQ(started.calls, 0);
    engine.step();
    EXPECT_TRUE(mediation().isInitialized());
    EXPECT_EQ(started.calls, 1);
    EXPECT_FALSE(mediation().consent());
    // A second step shows that success is announced once and not on every frame.
    engine.step();
    EXPECT_EQ(started.calls, 1);
}

TEST_F(StandInAdMediationTest, InitialisationAskedDuringAFrameIsNotAnsweredInIt) {
    // The hook makes the request from inside the first step. That step must not answer it, and the
    // next one must, so callers never get the event while they are still in the frame that asked.
    const auto hook = engine.addInputHook([&] {
        if (engine.time().frame == 1)
            mediation().initialize(true);
    });
    engine.step();
    EXPECT_EQ(started.calls, 0);
    engine.step();
    EXPECT_EQ(started.calls, 1);
    // The hook refers to this test's state and the engine outlives the test body, so it is taken
    // out here.
    engine.removeInputHook(hook);
}

TEST_F(StandInAdMediationTest, VideoPlaysForItsSecondsOfRealTimeEvenWhenPaused) {
    // Sixty normal frames followed by sixty almost stopped ones pull game time and real time
    // apart. A video that mixed the two clocks, or counted game time, would miss the frame
    // expected below.
    frames(60);
    engine.time().scale = 0.00001; // paused: game time now lags real time
    frames(60);
    mediation().showRewardedVideo(4);
    EXPECT_FALSE(mediation().isRewardedVideoAvailable(4)) << "one is playing";
    // The video is still playing after 119 frames and pays on the 120th, which pins its length to
    // the frame.
    frames(119);
    EXPECT_EQ(reward.calls, 0);
    frames(1);
    EXPECT_EQ(reward.calls, 1);
    EXPECT_TRUE(logged("Rewarded video completed: placement 4"));
    EXPECT_FALSE(mediation().playingRewardedVideo());
}

TEST_F(StandInAdMediationTest, RunnerWordsDriveTheVideo) {
    EXPECT_FALSE(command("complete"));
    EXPECT_EQ(error, "ad complete: no rewarded video is playing");
    EXPECT_FALSE(command("close"));
    EXPECT_EQ(error, "ad close: no interstitial or rewarded video is up");
    EXPECT_FALSE(command("skip"));
    EXPECT_EQ(error, "unknown ad command \"skip\" (available, unavailable, complete, close)");

    EXPECT_TRUE(command("unavailable"));
    EXPECT_FALSE(mediation().isRewardedVideoAvailable(4));
    EXPECT_TRUE(command("available"));
    EXPECT_TRUE(mediation().isRewardedVideoAvailable(4));

    mediation().showRewardedVideo(4);
    EXPECT_TRUE(command("close"));
    EXPECT_TRUE(logged("Rewarded video closed: placement 4"));
    // Longer than the 120 frames a video lasts, so a reward left pending by the close would show
    // up here.
    frames(200);
    EXPECT_EQ(reward.calls, 0) << "a closed video earns nothing";

    mediation().showRewardedVideo(4);
    EXPECT_TRUE(command("complete"));
    // No frame has run since the command, so the reward came from inside the call.
    EXPECT_EQ(reward.calls, 1) << "delivered at once, before the next command runs";
    frames(200);
    EXPECT_EQ(reward.calls, 1) << "and not again when its time would have run out";
}

TEST_F(StandInAdMediationTest, InterstitialsStayUpUntilClosedOldestFirst) {
    EXPECT_FALSE(mediation().fullScreenAdUp());
    mediation().showInterstitial(1);
    mediation().showInterstitial(3);
    frames(600);
    EXPECT_TRUE(mediation().fullScreenAdUp()) << "an interstitial does not close by itself";
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(mediation().interstitialsUp(), (std::deque<int>{1, 3}));

    // Closing takes the front of the queue: {1, 3} becomes {3}. The command and
    // closeInterstitial() work on the same queue, and both return false once it is empty.
    EXPECT_TRUE(command("close"));
    EXPECT_TRUE(logged("Interstitial closed: placement 1"));
    EXPECT_EQ(mediation().interstitialsUp(), std::deque<int>{3});
    EXPECT_TRUE(mediation().closeInterstitial());
    EXPECT_TRUE(logged("Interstitial closed: placement 3"));
    EXPECT_FALSE(mediation().fullScreenAdUp());
    EXPECT_FALSE(mediation().closeInterstitial());
    EXPECT_FALSE(command("close"));
    EXPECT_EQ(error, "ad close: no interstitial or rewarded video is up");
    EXPECT_EQ(mediation().interstitials(), (std::vector<int>{1, 3})) << "all that were shown";
}

TEST_F(StandInAdMediationTest, CloseTakesTheVideoPlayingOverAnInterstitialFirst) {
    mediation().showInterstitial(2);
    mediation().showRewardedVideo(4);
    EXPECT_TRUE(command("complete"));
    // The interstitial from placement 2 is still up, but it does not count as something to
    // complete.
    EXPECT_FALSE(command("complete")) << "complete ends videos only";
    EXPECT_EQ(mediation().interstitialsUp(), std::deque<int>{2});
    mediation().showRewardedVideo(4);
    EXPECT_TRUE(command("close"));
    EXPECT_TRUE(logged("Rewarded video closed: placement 4"));
    EXPECT_TRUE(mediation().fullScreenAdUp()) << "the interstitial under it is still up";
    EXPECT_TRUE(command("close"));
    EXPECT_TRUE(logged("Interstitial closed: placement 2"));
    EXPECT_FALSE(mediation().fullScreenAdUp());
    EXPECT_EQ(reward.calls, 1) << "only the completed video rewards";
}

// Each refused call is followed by a look at the state it could have touched, so a call that
// recorded its ad before throwing would fail.
TEST_F(StandInAdMediationTest, RefusedCallsThrowAndChangeNothing) {
    EXPECT_THROW(mediation().showInterstitial(5), platform::SdkError);
    EXPECT_THROW(mediation().showBanner(-1), platform::SdkError);
    EXPECT_THROW(mediation().loadRewardedVideo(9), platform::SdkError);
    EXPECT_TRUE(mediation().interstitials().empty());
    EXPECT_FALSE(mediation().fullScreenAdUp());
    EXPECT_FALSE(mediation().bannerVisible());
    EXPECT_TRUE(mediation().rewardedLoads().empty());

    mediation().setRewardedVideoAvailable(false);
    EXPECT_THROW(mediation().showRewardedVideo(4), platform::SdkError);
    mediation().setRewardedVideoAvailable(true);
    mediation().showRewardedVideo(4);
    // The first video is still playing, so a second is refused even though videos are switched to
    // available.
    EXPECT_THROW(mediation().showRewardedVideo(4), platform::SdkError);
}

TEST_F(StandInAdMediationTest, NativeAdsShownAndHiddenByPlacement) {
    mediation().showNativeAd(2);
    EXPECT_TRUE(mediation().nativeAdVisible(2));
    mediation().hideNativeAd(2);
    EXPECT_FALSE(mediation().nativeAdVisible(2));
    EXPECT_TRUE(logged("Native ad hidden: placement 2"));
}

} // namespace
