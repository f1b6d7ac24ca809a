/*
 * Loads a small scene with one switcher, calls its two conversions directly and runs game time to
 * see which objects are active. A conversion hides the old form and its camera at once, shows a
 * transition object, and brings the other form in four seconds later at the place the first one
 * left. The return trip is therefore tested after a finished trip out.
 */
#include "player/PlayerPositionSwitching.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "player/CombatScene.h"

#include <gtest/gtest.h>

namespace {

// The jet starts far from the robot and turned 90 degrees, so a copied position or rotation shows
// up in the checks.
const char* kObjects = R"([
  {"name": "Robot", "position": [3, 0, 4]},
  {"name": "RobotCam"},
  {"name": "Jet", "active": false, "position": [50, 20, 0], "rotation": [0, 90, 0]},
  {"name": "JetCam", "active": false},
  {"name": "RobotToJet", "active": false},
  {"name": "JetToRobot", "active": false},
  {"name": "Switch", "components": [{"type": "PlayerPositionSwitching", "robot": "Robot",
     "jet": "Jet", "jetcam": "JetCam", "robotcam": "RobotCam", "robotToJet": "RobotToJet",
     "jetToRobot": "JetToRobot"}]}
])";

class PlayerPositionSwitchingTest : public ::testing::Test {
protected:
    PlayerPositionSwitchingTest() { EXPECT_TRUE(scene.load(kObjects)); }
    bool active(const char* path) { return scene.at(path).activeSelf(); }
    PlayerPositionSwitching& switcher() {
        return scene.component<PlayerPositionSwitching>("Switch");
    }
    combattest::CombatScene scene;
};

TEST_F(PlayerPositionSwitchingTest, RobotToJetShowsTheJetAtTheRobotFourSecondsLater) {
    const glm::quat jetRotation = scene.at("Jet").transform().rotation();
    switcher().ConvertyToJet();
    EXPECT_FALSE(active("Robot"));
    EXPECT_FALSE(active("RobotCam"));
    EXPECT_TRUE(active("RobotToJet"));
    // 3.9 s and then 0.2 s more bracket the four-second delay: hidden at 3.9, shown at 4.1.
    scene.run(3.9);
    EXPECT_FALSE(active("Jet"));
    scene.run(0.2);
    EXPECT_TRUE(active("Jet"));
    EXPECT_TRUE(active("JetCam"));
    EXPECT_TRUE(active("RobotToJet")); // its own animation ends it
    EXPECT_EQ(scene.at("Jet").transform().position(), glm::vec3(3, 0, 4));
    EXPECT_EQ(scene.at("Jet").transform().rotation(), jetRotation);
}

TEST_F(PlayerPositionSwitchingTest, JetToRobotHandsTheJetsPositionBack) {
    switcher().ConvertyToJet();
    scene.run(4.1);
    // Moved in flight, so the robot's expected place cannot be its old (3, 0, 4).
    scene.at("Jet").transform().setPosition({-7, 15, 2});
    switcher().ConvertyToRobot();
    EXPECT_FALSE(active("Jet"));
    EXPECT_FALSE(active("JetCam"));
    EXPECT_TRUE(active("JetToRobot"));
    scene.run(4.1);
    EXPECT_TRUE(active("Robot"));
    EXPECT_TRUE(active("RobotCam"));
    EXPECT_EQ(scene.at("Robot").transform().position(), glm::vec3(-7, 15, 2));
}

TEST(PlayerPositionSwitchingLoad, AFormWithoutItsBodyFailsToLoad) {
    combattest::CombatScene scene;
    // Each required reference but the jet points at A, which leaves one field for the loader to
    // report.
    EXPECT_FALSE(scene.load(R"([{"name": "A"}, {"name": "Switch", "components": [
        {"type": "PlayerPositionSwitching", "robot": "A", "jetcam": "A", "robotcam": "A",
         "robotToJet": "A", "jetToRobot": "A"}]}])"));
    EXPECT_TRUE(scene.logged(
        R"(Combat.json: Switch: field "jet": required by PlayerPositionSwitching but not set)"));
}

} // namespace
