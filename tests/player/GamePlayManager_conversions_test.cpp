/*
 * Checks what is shown and hidden, moment by moment, when the player changes between robot, car
 * and jet. A test opens a level, runs past 12 s, raises one of GpUiManager's events and compares
 * lists of objects at set times after it. For the first 2 s a conversion model takes the place of
 * both forms, with an Animator flag choosing its direction; then the new form appears, and the
 * button for the way back follows later.
 */
#include "engine/anim/Animator.h"
#include "hud/GpUiManager.h"
#include "player/PlayerLevel.h"

#include <glm/glm.hpp>

namespace {

using namespace playertest;

class Conversions : public PlayerLevel {
protected:
    bool param(const std::string& model, const char* name) {
        return engine.find(model + "/Model")->getComponent<engine::Animator>()->getBool(name);
    }
};

struct TimerCase {
    int level;
    bool robotCam, carControls, carButton, jetButton;
};

class ConversionButtonTimer : public Conversions,
                              public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ConversionButtonTimer, OffersTheButtonsOfTheLevelTwelveSecondsIn) {
    const auto c = GetParam();
    open(c.level);
    // The two times lie 0.1 s either side of 12 s, so a button shown too early fails as well as
    // one that is late.
    runTo(11.9);
    EXPECT_FALSE(active(kCarButton));
    EXPECT_FALSE(active(kJetButton));
    runTo(12.1);
    EXPECT_EQ(active(kRobotCam), c.robotCam);
    EXPECT_EQ(active("HUD/DravoCanvas"), c.carControls);
    EXPECT_EQ(active(kCarButton), c.carButton);
    EXPECT_EQ(active(kJetButton), c.jetButton);
}

// Levels 3 and 14 begin as a robot and offer the car; 4 and 9 begin as a car and offer the jet;
// level 0 begins as a car and offers neither.
INSTANTIATE_TEST_SUITE_P(Levels, ConversionButtonTimer,
                         ::testing::Values(TimerCase{3, true, false, true, false},
                                           TimerCase{4, false, true, false, true},
                                           TimerCase{9, false, true, false, true},
                                           TimerCase{0, false, true, false, false},
                                           TimerCase{14, true, false, true, false}));

TEST_F(Conversions, RobotToCarShowsTheCarAtTheEndOfTheModelAndTheWayBackFiveSecondsLater) {
    auto* gm = open(3);
    runTo(12.5);
    // Moved to a known point so that the model's position shows it was placed where the robot
    // stood.
    engine.find(kRobot)->transform().localPosition = {30.0f, 0.0f, 5.0f};
    GpUiManager::OnSwitchTojetMode.raise();
    const double t0 = clock;
    EXPECT_TRUE(param(kRobotCarModel, "IsForward"));
    EXPECT_EQ(engine.find(kRobotCarModel)->transform().position(), glm::vec3(30.0f, 0.0f, 5.0f));
    // The times below are built on this value: the car at 2 s, the button back at 2 + 5 = 7 s.
    ASSERT_FLOAT_EQ(gm->timeToTransform, 2.0f);
    // A row holds the seconds after t0, the objects expected active and those expected inactive.
    // Rows 0.05 s before and after a change pin down its moment.
    expectTimeline(t0,
                   {
                       {0.0, {kRobotCarModel}, {kCarButton, kRobot, kRobotCam, kCarParent}},
                       {1.95, {kRobotCarModel}, {kCar, kCarCam, "HUD/DravoCanvas"}},
                       {2.05, {kCar, kCarCam, "HUD/DravoCanvas"}, {kRobotCarModel, kRobotButton}},
                       {6.95, {kCar}, {kRobotButton}},
                       {7.05, {kCar, kRobotButton}, {kRobot}},
                   });
    EXPECT_FALSE(param(kRobotCarModel, "IsForward"));
}

// The car appears 10 units above the model (and then settles on the ground).
TEST_F(Conversions, TheCarAppearsTenUnitsAboveTheConversionModel) {
    open(3);
    runTo(12.5);
    GpUiManager::OnSwitchTojetMode.raise();
    const glm::vec3 model = engine.find(kRobotCarModel)->transform().localPosition;
    // Steps one frame at a time to catch the car in the frame it appears, before it falls. The
    // conversion began at 12.5 and takes 2 s, so the limit of 15 is reached only when no car
    // comes.
    while (!active(kCar) && clock < 15.0)
        after(1.0 / 60.0);
    ASSERT_TRUE(active(kCar));
    EXPECT_EQ(engine.find(kCar)->transform().localPosition, model + glm::vec3(0, 10, 0));
}

TEST_F(Conversions, CarToRobotShowsTheRobotAtTheEndOfTheModelAndTheCarButtonFiveSecondsLater) {
    open(4);
    runTo(12.5);
    GpUiManager::OnSwitchToRobotMode.raise();
    const double t0 = clock;
    EXPECT_TRUE(param(kRobotCarModel, "IsReverse"));
    expectTimeline(t0,
                   {
                       {0.0, {kRobotCarModel}, {kCarParent, "HUD/DravoCanvas", kRobotButton}},
                       {1.95, {kRobotCarModel}, {kRobot, kRobotCam}},
                       {2.05, {kRobot, kRobotCam, "HUD/RobotCanvas"}, {kRobotCarModel, kCarCam}},
                       {6.95, {kRobot}, {kCarButton}},
                       {7.05, {kRobot, kCarButton}, {}},
                   });
    EXPECT_FALSE(param(kRobotCarModel, "IsReverse"));
}

TEST_F(Conversions, CarToJetShowsJetThenControlsThenTheWayBackOneSecondApart) {
    open(4);
    runTo(12.5);
    GpUiManager::OnFlyingCarMode.raise();
    const double t0 = clock;
    EXPECT_TRUE(param(kCarJetModel, "IsForward"));
    expectTimeline(t0, {
                           {0.0, {kCarJetModel}, {kJetButton, kCar, kCarCam, "HUD/DravoCanvas"}},
                           {1.95, {kCarJetModel}, {kJet, kJetCam}},
                           {2.05, {kJet, kJetCam}, {kCarJetModel, "HUD/JetCanvas"}},
                           {3.05, {"HUD/JetCanvas"}, {kJetToCarButton}},
                           {4.05, {kJet, kJetToCarButton}, {}},
                       });
    EXPECT_FALSE(param(kCarJetModel, "IsForward"));
}

TEST_F(Conversions, JetToCarLandsTheCarThenControlsThenTheJetButtonThreeSecondsLater) {
    open(4);
    runTo(12.5);
    GpUiManager::OnFlyingCarMode.raise();
    // The jet must be fully in place first: its button back to the car shows at 4 s.
    after(4.1);
    GpUiManager::OnGroundCarMode.raise();
    const double t0 = clock;
    EXPECT_TRUE(param(kCarJetModel, "IsRevesre"));
    // The car is back at 2 s, its controls at 3 s and the jet button 3 s after those, at 6 s.
    expectTimeline(t0, {
                           {0.0, {kCarJetModel}, {kJetToCarButton, kJet, kJetCam, "HUD/JetCanvas"}},
                           {1.95, {kCarJetModel}, {kCar}},
                           {2.05, {kCar, kCarCam}, {kCarJetModel, "HUD/DravoCanvas"}},
                           {3.05, {"HUD/DravoCanvas"}, {kJetButton}},
                           {6.05, {kCar, kJetButton}, {kJetToCarButton}},
                       });
    EXPECT_FALSE(param(kCarJetModel, "IsRevesre"));
}

} // namespace
