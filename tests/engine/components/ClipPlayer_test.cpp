/*
 * Checks how long a clip plays and what replaces or refuses it. Tests fill in clip names and
 * lengths, start a clip by name and advance the engine in steps of 0.1 s. Unlike a sound, a clip
 * follows the game's time scale, and its speed divides its length.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

struct Timing {
    const char* title;
    float speed;
    double timeScale;
    int framesPlaying; // 0.1 s frames after which the 0.5 s clip still plays; it ends on the next
};

void PrintTo(const Timing& t, std::ostream* os) {
    *os << t.title;
}

class ClipTimingTest : public ::testing::TestWithParam<Timing> {
protected:
    engine::Engine engine;
    engine::ClipPlayer& player = engine.createObject("Robot").addComponent<engine::ClipPlayer>();
};

TEST_P(ClipTimingTest, ClipEndsAfterItsLengthInGameTimeOverSpeed) {
    // Names and lengths are matched by position, so "Convert" lasts 0.5.
    player.clips = {"Idle", "Convert"};
    player.lengths = {1.0f, 0.5f};
    engine.time().scale = GetParam().timeScale;
    ASSERT_TRUE(player.play("Convert", GetParam().speed));
    for (int i = 0; i < GetParam().framesPlaying; ++i) {
        engine.step(0.1);
        ASSERT_TRUE(player.isPlaying("Convert")) << "frame " << i + 1;
    }
    engine.step(0.1);
    EXPECT_FALSE(player.isPlaying());
}

// At double speed the clip needs 0.25 s, so it plays after two frames and ends on the third.
// Playing backwards takes as long as forwards. At half time scale a frame counts 0.05 s, so nine
// frames make 0.45 and the tenth reaches 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, ClipTimingTest,
                         ::testing::Values(Timing{"NormalSpeed", 1.0f, 1.0, 4},
                                           Timing{"DoubleSpeed", 2.0f, 1.0, 2},
                                           Timing{"Backwards", -1.0f, 1.0, 4},
                                           Timing{"HalfTimeScale", 1.0f, 0.5, 9}),
                         [](const auto& info) { return std::string(info.param.title); });

class ClipPlayerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ClipPlayer& player = engine.createObject("Robot").addComponent<engine::ClipPlayer>();
};

TEST_F(ClipPlayerTest, PlayingAnotherClipReplacesAndRestarts) {
    player.clips = {"Walk", "Fly"};
    player.lengths = {0.3f, 0.3f};
    player.play("Walk");
    engine.step(0.2);
    player.play("Fly");
    EXPECT_FALSE(player.isPlaying("Walk"));
    // 0.4 s have passed since Walk began, more than Fly's length, so Fly would be over had it
    // taken on Walk's time.
    engine.step(0.2);
    EXPECT_TRUE(player.isPlaying("Fly")); // 0.2 of its own 0.3
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, UnknownClipIsRefusedWithALogLine) {
    player.clips = {"Walk"};
    EXPECT_FALSE(player.play("Run"));
    // The refused call must not leave the player in a playing state.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(engine.log().contains("ClipPlayer on Robot: no clip \"Run\""));
}

} // namespace
