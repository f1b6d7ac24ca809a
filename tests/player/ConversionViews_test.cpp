// What the player sees while the body changes: every conversion keeps a camera of the player's
// above the street, never the level-start camera or a view from the ground.
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "hud/GpUiManager.h"
#include "player/PlayerLevel.h"
#include "player/PlayerPositionSwitching.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace playertest;

constexpr float kLowestView = 1.5f; // metres; below this the view looks out of the street

struct ViewCase {
    const char* name;
    int level; // 3 starts as the robot, 4 as the car
    // Conversions to reach the form the case starts from, then the one watched.
    std::vector<std::function<void(engine::Engine&)>> before;
    std::function<void(engine::Engine&)> watched;
    std::string endCamera; // the form camera drawn once the conversion is over
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

void robotToCar(engine::Engine&) {
    GpUiManager::OnSwitchTojetMode.raise();
}
void carToRobot(engine::Engine&) {
    GpUiManager::OnSwitchToRobotMode.raise();
}
void carToJet(engine::Engine&) {
    GpUiManager::OnFlyingCarMode.raise();
}
void jetToCar(engine::Engine&) {
    GpUiManager::OnGroundCarMode.raise();
}
PlayerPositionSwitching& handOver(engine::Engine& engine) {
    return *engine.find("Character")->getComponent<PlayerPositionSwitching>();
}
void robotToJet(engine::Engine& engine) {
    handOver(engine).ConvertyToJet();
}
void jetToRobot(engine::Engine& engine) {
    handOver(engine).ConvertyToRobot();
}

class ConversionViews : public PlayerLevel, public ::testing::WithParamInterface<ViewCase> {
protected:
    // Fails at the first frame whose drawn camera is missing, the root camera or too low.
    void watchFor(double seconds, const char* what) {
        const double end = clock + seconds;
        while (clock + 1e-9 < end) {
            after(1.0 / 60.0);
            const engine::Camera* drawn = engine::Camera::main(engine);
            ASSERT_NE(drawn, nullptr) << what << " +" << clock;
            const std::string path = drawn->gameObject().path();
            ASSERT_NE(path, "MainCamera") << what << " at " << clock << " s";
            const float height = drawn->gameObject().transform().position().y;
            ASSERT_GT(height, kLowestView) << what << ": " << path << " at " << clock << " s";
        }
    }
};

TEST_P(ConversionViews, APlayerCameraAboveTheStreetIsDrawnThroughout) {
    const ViewCase& c = GetParam();
    open(c.level);
    play();
    runTo(12.5); // the conversion-button timer has settled the start form's camera
    for (const auto& convert : c.before) {
        convert(engine);
        after(8.0);
    }
    c.watched(engine);
    watchFor(4.5, c.name);
    const engine::Camera* drawn = engine::Camera::main(engine);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->gameObject().path(), c.endCamera);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ConversionViews,
    ::testing::Values(ViewCase{"robot to car", 3, {}, robotToCar, kCarCam},
                      ViewCase{"car to robot", 4, {}, carToRobot, kRobotCam},
                      ViewCase{"car to jet", 4, {}, carToJet, kJetCam},
                      ViewCase{"jet to car", 4, {carToJet}, jetToCar, kCarCam},
                      ViewCase{"robot to jet", 3, {}, robotToJet, kJetCam},
                      ViewCase{"jet to robot", 3, {robotToJet}, jetToRobot, kRobotCam}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

} // namespace
