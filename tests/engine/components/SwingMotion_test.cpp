#include "engine/anim/SwingMotion.h"

#include "engine/anim/Animator.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace {

// A leg on a walker moved by hand: it swings while the walker goes and settles when it stops.
class Swing : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& walker = engine.createObject("Walker");
    engine::GameObject& leg = engine.createObject("Leg", &walker);
    engine::SwingMotion* swingOf = nullptr;

    // Set up while asleep, as a scene's values are before it wakes.
    Swing() {
        leg.setActive(false);
        leg.transform().localRotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
        swingOf = &leg.addComponent<engine::SwingMotion>();
        swing().amplitude = 30.0f;
        swing().frequency = 1.0f;
        swing().driver = &walker;
        swing().fullSpeed = 1.5f;
        leg.setActive(true);
    }
    engine::SwingMotion& swing() { return *swingOf; }
    // Frames of 1/60 s with the walker moving at `speed` along z; the largest swing seen.
    float walk(float speed, int frames) {
        float widest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            walker.transform().localPosition.z += speed / 60.0f;
            engine.step(1.0 / 60.0);
            widest = std::max(widest, std::abs(swing().angle()));
        }
        return widest;
    }
    float offRest() const {
        const glm::quat rest = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
        return glm::degrees(glm::angle(glm::inverse(rest) * leg.transform().localRotation));
    }
};

TEST_F(Swing, StandsStillUntilItsDriverMoves) {
    EXPECT_LT(walk(0.0f, 60), 0.01f);
    EXPECT_LT(offRest(), 0.01f);
}

TEST_F(Swing, SwingsFullyAtFullSpeedAboutItsRestPose) {
    walk(1.5f, 60);
    const float widest = walk(1.5f, 60);
    EXPECT_NEAR(widest, 30.0f, 1.0f);
    EXPECT_NEAR(offRest(), std::abs(swing().angle()), 0.05f);
}

TEST_F(Swing, SettlesBackWhenTheDriverStops) {
    walk(1.5f, 90);
    walk(0.0f, 120);
    EXPECT_LT(offRest(), 0.5f);
}

TEST_F(Swing, WithoutADriverItSwingsAllTheTime) {
    swing().driver.reset();
    leg.setActive(false);
    leg.setActive(true);
    EXPECT_NEAR(walk(0.0f, 60), 30.0f, 1.0f);
}

// A robot's leg swings while its animator says it walks, not while the body flies along.
TEST_F(Swing, AGateParameterHoldsItStillWhileClearedAndLetsItSwingWhileSet) {
    auto& animator = walker.addComponent<engine::Animator>();
    swing().animator = &animator;
    swing().parameter = "Walk";
    EXPECT_LT(walk(1.5f, 60), 0.01f);
    animator.setBool("Walk", true);
    walk(1.5f, 60);
    EXPECT_NEAR(walk(1.5f, 60), 30.0f, 1.0f);
    animator.setBool("Walk", false);
    walk(1.5f, 120);
    EXPECT_LT(offRest(), 0.5f);
}

} // namespace
