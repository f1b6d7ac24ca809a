/*
 * Drives an OnScreenJoystick with made-up touches and reads the result back from the engine's
 * input axes, so the path from finger to axis is covered as a whole. A press must come before a
 * drag, since a stick that is not held feeds nothing. No frame is stepped: the axes follow the
 * calls at once.
 */
#include "platform/input/OnScreenJoystick.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

// A stick whose middle is at (100, 100) with a full axis at 80 pixels of pull.
class Stick : public ::testing::Test {
protected:
    Stick() {
        stick.rect = {50.0f, 50.0f, 100.0f, 100.0f};
        stick.radius = 80.0f;
    }
    float h() { return engine.input().axis("Horizontal"); }
    float v() { return engine.input().axis("Vertical"); }

    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Joystick");
    OnScreenJoystick& stick = object.addComponent<OnScreenJoystick>();
};

struct PullCase {
    const char* title;
    float x, y; // where the finger is
    float h, v;
};

class StickPull : public Stick, public ::testing::WithParamInterface<PullCase> {};

TEST_P(StickPull, FeedsTheMovementAxesInProportionUpToAFullAxis) {
    const PullCase& c = GetParam();
    stick.press({100.0f, 100.0f});
    stick.drag({c.x, c.y});
    EXPECT_NEAR(h(), c.h, 1e-5);
    EXPECT_NEAR(v(), c.v, 1e-5);
}

// The pull is divided by the radius, then cut to length 1 with its direction kept: 40 pixels right
// give 40 / 80 = 0.5, and (200, 200) is about 283 long, so both parts become 0.7071 in size.
// Screen y grows downwards, so the vertical axis takes the opposite sign.
INSTANTIATE_TEST_SUITE_P(
    Pulls, StickPull,
    ::testing::Values(PullCase{"Middle", 100, 100, 0, 0}, PullCase{"HalfRight", 140, 100, 0.5f, 0},
                      PullCase{"UpTheScreenIsForward", 100, 60, 0, 0.5f},
                      PullCase{"BeyondTheRimStaysOnIt", 100, 400, 0, -1},
                      PullCase{"DiagonalBeyondTheRim", 300, 300, 0.70710678f, -0.70710678f}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(Stick, ReleasingLetsGoOfBothAxes) {
    stick.press({160.0f, 40.0f});
    ASSERT_TRUE(stick.held());
    stick.Release();
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(h(), 0.0f);
    EXPECT_EQ(v(), 0.0f);
    stick.drag({160.0f, 40.0f});
    EXPECT_EQ(h(), 0.0f); // a drag without a finger down feeds nothing
}

TEST_F(Stick, AStickHiddenWhileHeldLetsGo) {
    stick.press({180.0f, 100.0f});
    object.setActive(false);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(h(), 0.0f);
    stick.press({180.0f, 100.0f});
    EXPECT_EQ(h(), 0.0f); // a hidden stick takes no touch
}

} // namespace
