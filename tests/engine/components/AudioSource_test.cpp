/*
 * Checks the bookkeeping of a sound source that is driven by engine steps: whether it plays, how
 * far it has got, and how many plays and one-shots were started. Time advances only through
 * engine.step, so each expected end follows from counting frames.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Half a second is five steps of 0.1: still playing after four, over after the fifth.
    AudioSourceTest() { source.clipLength = 0.5f; }

    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Sound");
    engine::AudioSource& source = object.addComponent<engine::AudioSource>();
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
    engine.time().scale = 0.00001; // the pause dialog's scale
    source.play();
    for (int i = 0; i < 4; ++i)
        engine.step(0.1);
    EXPECT_TRUE(source.isPlaying());
    engine.step(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
    source.loop = true;
    source.play();
    // Twelve steps are 1.2 s, so the clip wraps twice and stands near 0.2.
    for (int i = 0; i < 12; ++i)
        engine.step(0.1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.playbackTime(), 0.5);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayRestartsFromTheBeginning) {
    source.play();
    engine.step(0.3);
    source.pause();
    // This step falls within the pause, so the place stays at 0.3 instead of reaching 0.6.
    engine.step(0.3);
    EXPECT_FALSE(source.isPlaying());
    source.unpause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.playbackTime(), 0.3, 1e-9);
    source.play();
    EXPECT_EQ(source.playbackTime(), 0.0);
    // Unpausing is not counted as a play.
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeStartsOnActivation) {
    source.play();
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.playOnAwake = true;
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    // One play by the explicit call, one by the activation.
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(AudioSourceTest, OneShotsAreCountedAtTheirVolumeAndLeaveThePlaybackAlone) {
    source.volume = 0.3f;
    source.playOneShot(0.2f);
    source.playOneShot(0.2f);
    EXPECT_EQ(source.oneShotCount(), 2);
    // 0.3 times 0.2: the source's volume scales the one given.
    EXPECT_FLOAT_EQ(source.lastOneShotVolume(), 0.06f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 0);
}

} // namespace
