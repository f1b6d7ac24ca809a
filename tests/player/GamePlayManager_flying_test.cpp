/*
 * Covers what surrounds flight in a level: the robot's take-off and landing requests, the jet's
 * boost, the skins picked for robot and level, and where a pick-up puts the robot. Requests mostly
 * enter as raised static events, and results are read from the components they reach, such as
 * FlightController, Material or the HUD's flying flag. Boost and placement show at once, while the
 * flying flag needs frames to settle.
 */
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "hud/GpUiManager.h"
#include "levels/LevelHandler.h"
#include "levels/PickUpHandler.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/flight/FlightController.h"
#include "platform/postfx/PostProcessStack.h"
#include "player/PlayerLevel.h"

#include <algorithm>
#include <glm/glm.hpp>

namespace {

using namespace playertest;

class Flying : public PlayerLevel {
protected:
    ThirdPersonController& controller() {
        return *engine.find(kRobot)->getComponent<ThirdPersonController>();
    }
    // Runs frames until the HUD's flying flag is `wanted`; false if it took longer than `limit`.
    bool hudFlyingWithin(bool wanted, double limit) {
        // The flag is checked before a frame runs, so a value that is already right costs no time;
        // the limit is counted in steps of 1/60 s.
        for (double waited = 0.0; waited <= limit; waited += 1.0 / 60.0) {
            if (GpUiManager::instance->flying() == wanted)
                return true;
            after(1.0 / 60.0);
        }
        return false;
    }
};

// The first report carries the state before the request; the settled one follows.
TEST_F(Flying, RequestsSettleInBothDirectionsAndTheHudHearsTheOldStateFirst) {
    open(3);
    play();
    runTo(12.5);
    // Take-off must come first, as the landing request starts from its settled state.
    for (const bool takeOff : {true, false}) {
        GpUiManager::OnFlyPressed.raise();
        EXPECT_EQ(GpUiManager::instance->flying(), !takeOff) << "take-off " << takeOff;
        EXPECT_TRUE(hudFlyingWithin(takeOff, 1.0)) << "take-off " << takeOff;
        EXPECT_EQ(controller().PlayerState(), takeOff);
        // Half a second more shows that a late report does not turn the flag back.
        after(0.5);
        EXPECT_EQ(GpUiManager::instance->flying(), takeOff) << "settled, take-off " << takeOff;
    }
}

TEST_F(Flying, BoostOnThenOffLeavesTheJetAtCruiseSpeedTwenty) {
    open(4);
    runTo(12.5);
    GpUiManager::OnFlyingCarMode.raise();
    // The change from car to jet takes 4 s until its last button shows; the boost starts after
    // that.
    after(4.1);
    auto& flight = *engine.find(kJet)->getComponent<FlightController>();
    auto& stack = *engine.find(kJetCam)->getComponent<PostProcessStack>();
    // A speed other than 20 before the boost tells a fixed cruise speed from a restored one: going
    // back to 35 would fail.
    flight.speed = 35.0f;
    GpUiManager::OnBoost.raise();
    EXPECT_FLOAT_EQ(flight.speed, 150.0f);
    EXPECT_TRUE(stack.chromaticAberration);
    EXPECT_TRUE(active("Character/BoostParticles"));
    after(0.5);
    GpUiManager::OnBoostDeactive.raise();
    EXPECT_FLOAT_EQ(flight.speed, 20.0f);
    EXPECT_FALSE(stack.chromaticAberration);
    EXPECT_FALSE(active("Character/BoostParticles"));
}

struct SkinCase {
    int robot, level;
    const char* body; // "" : unchanged
    const char* hat;
    glm::vec4 colour; // white: unchanged
};

class Skins : public PlayerLevel, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(Skins, FollowTheRobotAndTheLevel) {
    const auto c = GetParam();
    open(c.level, c.robot);
    auto material = [&](const char* name) -> engine::Material& {
        return *engine.find(std::string("GamePlayManager/Materials/") + name)
                    ->getComponent<engine::Material>();
    };
    EXPECT_EQ(material("RobotBody").mainTexture, c.body);
    EXPECT_EQ(material("RobotHat").mainTexture, c.hat);
    EXPECT_EQ(material("Car").color, c.colour);
    EXPECT_EQ(material("Wings").color, c.colour);
}

const glm::vec4 kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
// Robot 0 appears twice: level 2 gives it the early body and yellow, level 3 the plain body and
// red. Level 3 returns with robot 5 and no change, so the level alone does not decide the colour.
INSTANTIATE_TEST_SUITE_P(
    RobotsAndLevels, Skins,
    ::testing::Values(SkinCase{0, 2, "robot0_body_early", "robot0_hat", kYellow},
                      SkinCase{0, 3, "robot0_body", "robot0_hat", {1, 0, 0, 1}},
                      SkinCase{1, 0, "robot1_body", "robot1_hat", {1, 0, 1, 1}},
                      SkinCase{2, 5, "robot2_body", "robot2_hat", {0, 1, 0, 1}},
                      SkinCase{3, 14, "robot3_body", "robot3_hat", {0, 0, 1, 1}},
                      // Past the end of both arrays: both skins and the colour stay as they are.
                      SkinCase{5, 3, "", "", {1, 1, 1, 1}}));

TEST_F(Flying, ASkinArrayTooShortForTheRobotLeavesThatSkinAlone) {
    auto* gm = open(3, 3);
    auto& hat =
        *engine.find("GamePlayManager/Materials/RobotHat")->getComponent<engine::Material>();
    auto& body =
        *engine.find("GamePlayManager/Materials/RobotBody")->getComponent<engine::Material>();
    // Robot 3 needs index 3. Two hats end at index 1, so the hat stays, while four bodies reach
    // other3; the arrays are checked apart, and one that is too short does not stop the other.
    gm->robotHatTexture.resize(2);
    gm->robotBodyTexture = {"other0", "other1", "other2", "other3"};
    gm->SetTexture();
    EXPECT_EQ(hat.mainTexture, "robot3_hat");
    EXPECT_EQ(body.mainTexture, "other3");
}

TEST_F(Flying, PickUpPlacementPutsTheRobotAtTheAnnouncedPointOrSkipsWithALogLine) {
    open(3);
    runTo(12.5);
    auto& robot = engine.find(kRobot)->transform();
    const glm::vec3 before = robot.position();
    PickUpHandler::OnPickingPosition.raise();
    EXPECT_EQ(robot.position(), before);
    const auto& lines = engine.log().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "GamePlayManager: a pick-up point was reached but none was announced; "
                        "the robot stays where it is"),
              lines.end());

    auto& point = engine.createObject("PickPoint");
    point.transform().setPosition({12.0f, 3.0f, -4.0f});
    // The announcement has to come before the pick-up, which then uses the position of the object
    // passed here.
    LevelHandler::SetPickUpPosition.raise(&point);
    PickUpHandler::OnPickingPosition.raise();
    EXPECT_EQ(robot.position(), glm::vec3(12.0f, 3.0f, -4.0f));
}

} // namespace
