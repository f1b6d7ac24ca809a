// The robot selection drawn as the window draws it (a hidden GL window; Xvfb in CI): the robot
// shown stands on its stage inside the screen's picture box, in its own trim colour.
#include "fixtures/ContentGame.h"
#include "state/MySaveKeys.h"
#include "window/UiLayout.h"
#include "window/render/GlContext.h"
#include "window/render/SceneRenderer.h"
#include "window/ui/UiRenderer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The picture box of the robot selection, reference pixels.
const glm::vec4 kBox{560, 200, 800, 560};

class RobotStagePicture
    : public fixtures::ContentGameOn<rendertest::SharedContext<kWidth, kHeight>> {
protected:
    std::unique_ptr<window::SceneRenderer> scene;
    std::unique_ptr<window::UiRenderer> ui;
    window::UiLayout layout = window::UiLayout::fit({kWidth, kHeight});

    void SetUp() override {
        RENDERTEST_NEED_DISPLAY();
        ASSERT_TRUE(context && *context) << "no GL 3.3 core context on this display";
        scene = std::make_unique<window::SceneRenderer>();
        ui = std::make_unique<window::UiRenderer>();
        engine.prefs().setInt("ConsentAccepted", 1);
        engine.prefs().setInt("welcomeBonus", 1);
        engine.prefs().setInt(MySaveKeys::RobotSelectionFirstTime, 1);
        enterMainMenu();
        click("MainMenu/Play");
        click("LevelSelection/SimpleLevels/Cards/Card0");
        ASSERT_TRUE(engine.find("RobotSelection")->activeInHierarchy());
    }

    void draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        scene->draw(engine, layout);
        ui->drawScene(engine, layout);
        ui->flush(layout);
        glFinish();
    }
    // Pixels of the picture box whose colour leans the way `trim` does: its full channels
    // clearly above its empty ones.
    int pixelsLike(glm::vec4 trim) {
        const glm::vec4 box = layout.toScreen(kBox);
        const std::vector<unsigned char> frame = context->frame();
        int count = 0;
        // A few pixels in from its edges: the box's frame is not the picture.
        for (int y = static_cast<int>(box.y) + 3; y < static_cast<int>(box.y + box.w) - 3; ++y)
            for (int x = static_cast<int>(box.x) + 3; x < static_cast<int>(box.x + box.z) - 3;
                 ++x) {
                const unsigned char* p =
                    &frame[static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4)];
                int low = 0, high = 255;
                for (int c = 0; c < 3; ++c) {
                    if (trim[c] > 0.5f)
                        high = std::min(high, static_cast<int>(p[c]));
                    else
                        low = std::max(low, static_cast<int>(p[c]));
                }
                if (high > low + 60)
                    ++count;
            }
        return count;
    }
};

struct StageCase {
    int robot;
    glm::vec4 trim; // the colour of its chest, shoulders and guns' mounts
};

class EachRobot : public RobotStagePicture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(EachRobot, StandsInThePictureBoxInItsColours) {
    const StageCase& c = GetParam();
    for (int i = 0; i < c.robot; ++i)
        click("RobotSelection/RightArrow");
    for (int i = 0; i < 30; ++i)
        engine.step(1.0 / 60.0);
    draw();
    const int withRobot = pixelsLike(c.trim);
    EXPECT_GT(withRobot, 200) << "robot " << c.robot << " does not show in its colour";

    // The colour is the model's: the stage alone has none of it.
    const std::string model = "RobotSelection/Robots/Robot" + std::to_string(c.robot) + "/Model";
    ASSERT_NE(engine.find(model), nullptr) << model;
    engine.find(model)->setActive(false);
    draw();
    EXPECT_LT(pixelsLike(c.trim), withRobot / 20)
        << "the stage itself shows robot " << c.robot << "'s colour";
}

INSTANTIATE_TEST_SUITE_P(RobotSelection, EachRobot,
                         ::testing::Values(StageCase{0, {1, 0, 0, 1}}, StageCase{1, {1, 0, 1, 1}},
                                           StageCase{2, {0, 1, 0, 1}}, StageCase{3, {0, 0, 1, 1}}));

} // namespace
