/*
 * Checks the camera shake frame by frame: DoShake starts it, engine steps carry it on, and
 * isShakeRunning falls when it ends. Position and rotation are shaken only if their switches are
 * set, so each test turns on what it observes. The last test covers the rule for the decay when a
 * scene is loaded.
 */
#include "hud/ShakeCamera.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "player/CombatScene.h"

#include <gtest/gtest.h>

namespace {

class ShakeCameraTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Cam");
    ShakeCamera& shake = object.addComponent<ShakeCamera>();

    // Frames from the request to the end of the shake.
    int framesShaking() {
        shake.DoShake();
        int frames = 0;
        // The limit of 1000 turns a shake that never ends into a wrong count rather than a hanging
        // test.
        while (shake.isShakeRunning && frames < 1000) {
            engine.step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShakeCameraTest, DefaultShakeLastsTwentyFiveFramesAndKeepsTheLastPose) {
    shake.shakePosition = true;
    object.transform().setPosition({1, 2, 3});
    EXPECT_EQ(framesShaking(), 25);
    // The object is not put back where it was: it keeps its last offset, which is at most 0.02
    // long.
    EXPECT_NE(object.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_LE(glm::length(object.transform().position() - glm::vec3(1, 2, 3)), 0.02f + 1e-6f);
}

TEST_F(ShakeCameraTest, ZeroIntensityStartsAndEndsInTheSameStep) {
    shake.shakeIntensity = 0.0f;
    shake.shakePosition = shake.shakeRotation = true;
    object.transform().setPosition({4, 0, 0});
    // No frame is stepped after this call, so the shake must finish within DoShake itself.
    shake.DoShake();
    EXPECT_FALSE(shake.isShakeRunning);
    EXPECT_EQ(object.transform().position(), glm::vec3(4, 0, 0));
}

TEST_F(ShakeCameraTest, ShakenRotationStaysAUnitQuaternion) {
    shake.shakeRotation = true;
    shake.shakeIntensity = 3.0f; // noise far larger than the quaternion itself
    shake.shakeDecay = 0.5f;
    object.transform().setRotation(engine::quatFromEuler({0, 30, 0}));
    shake.DoShake();
    while (shake.isShakeRunning) {
        // Checked before each step, so the pose set by DoShake itself is covered as well as those
        // of later frames.
        EXPECT_NEAR(glm::length(object.transform().rotation()), 1.0f, 1e-5f);
        engine.step();
    }
}

TEST_F(ShakeCameraTest, RequestDuringAShakeOnlyMovesTheOriginToTheShakenPose) {
    shake.shakePosition = true;
    shake.DoShake();
    for (int i = 0; i < 10; ++i)
        engine.step();
    const glm::vec3 shaken = object.transform().position();
    // A second request takes the present, already shaken pose as the new origin but does not
    // lengthen the shake: 10 frames before it and 15 after still make 25.
    shake.DoShake();
    EXPECT_EQ(shake.OriginalPos, shaken);
    int rest = 0;
    while (shake.isShakeRunning) {
        engine.step();
        ++rest;
    }
    EXPECT_EQ(10 + rest, 25); // the running shake went on to its own end
}

TEST(ShakeCameraLoad, DecayOfZeroOrLessIsRefusedAtLoad) {
    for (const char* decay : {"0", "-0.02"}) {
        // A new scene for each value keeps the log line of one from satisfying the check of the
        // other.
        combattest::CombatScene scene;
        const std::string objects = R"([{"name": "Rig", "children": [{"name": "Cam",
            "components": [{"type": "ShakeCamera", "shakeDecay": )" +
                                    std::string(decay) + "}]}]}]";
        EXPECT_FALSE(scene.load(objects)) << decay;
        EXPECT_TRUE(
            scene.logged(R"(Combat.json: Rig/Cam: field "shakeDecay": must be above 0, found )" +
                         std::string(decay)))
            << decay;
    }
    // The accepted value shows that the refusals above come from the number and not from the way
    // the component is written in the scene.
    combattest::CombatScene good;
    EXPECT_TRUE(good.load(R"([{"name": "Cam", "components": [{"type": "ShakeCamera",
        "shakeDecay": 0.01}]}])"));
}

} // namespace
