/*
 * Lets a tilted object spin for one second of normal and then of nearly stopped time, and compares
 * its rotations.
 */
#include "hud/SimpleRotate.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleRotateTest, TurnsItsSpeedInDegreesPerSecondOfGameTimeAboutItsOwnUp) {
    engine::Engine engine;
    auto& object = engine.createObject("Coin");
    object.transform().setEulerAngles({90, 0, 0}); // its own up is the world's -z
    object.addComponent<SimpleRotate>();
    const glm::vec3 up = object.transform().up();
    for (int i = 0; i < 60; ++i)
        engine.step();
    EXPECT_NEAR(glm::length(object.transform().up() - up), 0.0f, 1e-4f);
    // Taking the starting rotation out leaves the turn alone: 50 degrees after 60 frames.
    const glm::quat turned =
        glm::inverse(engine::quatFromEuler({90, 0, 0})) * object.transform().rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 50.0f, 0.05f);

    engine.time().scale = 0.00001; // the pause dialog
    const glm::quat paused = object.transform().rotation();
    for (int i = 0; i < 60; ++i)
        engine.step();
    // At this scale a second of frames turns 50 * 0.00001 = 0.0005 degrees, far inside the
    // tolerance.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(paused) * object.transform().rotation())),
                0.0f, 0.01f);
}

} // namespace
