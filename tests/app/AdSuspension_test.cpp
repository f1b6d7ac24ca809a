#include "AdSuspension.h"

#include "platform/StandInAdMediation.h"
#include "services/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

// Window logic frames, each one engine frame of 1/60 s, as the window's pacing runs them.
class AdSuspensionTest : public fixtures::PlatformFixture {
protected:
    void logicFrames(int count) {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(app::logicFrameBehindAds(engine, mediation(), [this] {
                engine.step(1.0 / 60.0);
                return true;
            }));
    }
    double gameTime() { return engine.time().time; }
    double realTime() { return engine.time().realtime; }
};

TEST_F(AdSuspensionTest, NoGameTimePassesBehindAnInterstitialUntilItCloses) {
    logicFrames(60);
    const double before = gameTime();
    EXPECT_NEAR(before, 1.0, 1e-9);

    mediation().showInterstitial(1);
    // 180 frames are 3 s, which with the 60 before them make the 4 s of real time expected below.
    logicFrames(180);
    EXPECT_EQ(gameTime(), before);
    EXPECT_NEAR(realTime(), 4.0, 1e-9) << "real time goes on, for the ad and its panel";
    EXPECT_EQ(engine.time().scale, 1.0) << "the game's own scale is left alone";

    ASSERT_TRUE(mediation().closeInterstitial());
    logicFrames(30);
    EXPECT_NEAR(gameTime(), before + 0.5, 1e-9);
}

TEST_F(AdSuspensionTest, ARewardedVideoSuspendsTheGameUntilItsOwnTimeIsUp) {
    engine.time().scale = 0.5;
    mediation().showRewardedVideo(4); // plays for 2 s of real time
    // 2 s are 120 frames: after 119 the video still plays, and the next one ends it. That last
    // frame is still suspended, so game time stays 0.
    logicFrames(119);
    EXPECT_EQ(gameTime(), 0.0);
    EXPECT_TRUE(mediation().playingRewardedVideo());
    logicFrames(1);
    EXPECT_FALSE(mediation().playingRewardedVideo()) << "its countdown ran while suspended";
    EXPECT_TRUE(logged("Rewarded video completed: placement 4"));
    EXPECT_EQ(gameTime(), 0.0);
    logicFrames(60);
    EXPECT_NEAR(gameTime(), 0.5, 1e-9) << "at the scale the game had set";
}

TEST_F(AdSuspensionTest, AScaleTheGameSetsBehindTheAdIsKept) {
    mediation().showInterstitial(0);
    for (const double paused : {0.00001, 0.0}) { // a dialog pausing the game meanwhile
        const bool more = app::logicFrameBehindAds(engine, mediation(), [&] {
            engine.step(1.0 / 60.0);
            // Set inside the suspended frame, so putting back a scale remembered from before the
            // frame would lose it.
            engine.time().scale = paused;
            return false;
        });
        EXPECT_FALSE(more) << "the frame's own answer";
        EXPECT_EQ(engine.time().scale, paused);
    }
    ASSERT_TRUE(mediation().closeInterstitial());
    logicFrames(60);
    EXPECT_EQ(gameTime(), 0.0) << "still paused by the game once the ad is gone";
}

} // namespace
