/*
 * Feeds the horizontal touch axis to a screenRotation and reads back its stored angle and the
 * object's rotation. The component rebuilds the rotation from angleH, with the sign reversed, in
 * each frame, so an earlier pitch or roll is lost.
 */
#include "hud/screenRotation.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

namespace {

class ScreenRotationTest : public ::testing::Test {
protected:
    // The starting pose has pitch and roll, so that their disappearance can be seen.
    ScreenRotationTest() { object.transform().setEulerAngles({20, 10, 5}); }
    void runSecond() {
        for (int i = 0; i < 60; ++i)
            engine.step();
    }
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Pad");
    screenRotation& rotation = object.addComponent<screenRotation>();
};

TEST_F(ScreenRotationTest, FullDeflectionTurnsFortyDegreesASecondAgainstTheInput) {
    for (float input : {1.0f, 3.0f}) { // beyond full deflection counts as full
        // Each input starts from zero; otherwise the second pass would end at 80.
        rotation.angleH = 0.0f;
        engine.input().setAxis("Horizontal_Touch", input);
        runSecond();
        EXPECT_NEAR(rotation.angleH, 40.0f, 1e-3f) << input;
        EXPECT_EQ(rotation.horizontalMovementValue, 1.0f);
        const glm::vec3 euler = object.transform().eulerAngles();
        EXPECT_NEAR(euler.y, 320.0f, 1e-2f) << input; // yaw -40, pitch and roll gone
        EXPECT_NEAR(std::fmod(euler.x + 360.0f, 360.0f), 0.0f, 1e-3f);
    }
}

TEST_F(ScreenRotationTest, NoInputHoldsTheYawAndReplacesTheOldRotationFromTheFirstFrame) {
    rotation.angleH = 15.0f;
    engine.step();
    const glm::quat first = object.transform().rotation();
    // An angleH of 15 gives a yaw of -15, read back as 345.
    EXPECT_NEAR(object.transform().eulerAngles().y, 345.0f, 1e-2f);
    runSecond();
    EXPECT_EQ(rotation.angleH, 15.0f);
    EXPECT_EQ(object.transform().rotation(), first);
}

} // namespace
