// The sandbox's first level as the window shows it: the robot's camera over the city.
#include "engine/render/Camera.h"
#include "fixtures/ContentGame.h"
#include "state/GameConstants.h"
#include "window/Screenshot.h"
#include "window/render/GlContext.h"
#include "window/render/SceneRenderer.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class SandboxViewTest : public fixtures::ContentGame {
protected:
    static void SetUpTestSuite() {
        if (rendertest::hasDisplay())
            context = new rendertest::GlContext(kWidth, kHeight);
    }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }
    // Runs frames until the object is active; false after `limit` seconds.
    bool until(const std::string& path, double limit) {
        for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
            if (active(path))
                return true;
            engine.step(1.0 / 60.0);
        }
        return active(path);
    }

    static inline rendertest::GlContext* context = nullptr;
};

TEST_F(SandboxViewTest, LevelOneShowsTheRobotInTheCityFromItsCamera) {
    RENDERTEST_NEED_DISPLAY();
    ASSERT_TRUE(context && *context) << "no GL 3.3 core context on this display";
    GameConstants::currentLevel = 1;
    GameConstants::PlayLevel = true;
    ASSERT_TRUE(engine.loadScene("Sandbox"));
    ASSERT_TRUE(until("HUD/ObjectiveDialogue", 12.0)) << [&] {
        std::string all;
        for (const auto& line : engine.log().lines())
            all += line + "\n";
        return all;
    }();
    click("HUD/ObjectiveDialogue/Ok");
    ASSERT_TRUE(until("Character/PlayerCam", 5.0));
    seconds(1.0);

    window::SceneRenderer renderer;
    renderer.draw(engine, window::UiLayout::fit({kWidth, kHeight}));
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const engine::Camera* main = engine::Camera::main(engine);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().path(), "Character/PlayerCam");
    // The robot's parts, the blocks, the streets and the soldiers ahead.
    EXPECT_GT(renderer.stats().meshes, 100);
    if (const char* folder = std::getenv("IRONSHIFT_PICTURE_DIR")) {
        EXPECT_TRUE(
            window::writeScreenshot(std::string(folder) + "/sandbox_level1.png", kWidth, kHeight));
    }
    // The robot stands in the lower middle of the picture, in its own colours, not sky.
    const glm::ivec4 robot = context->pixel(kWidth / 2, kHeight * 3 / 5);
    EXPECT_FALSE(robot.b > robot.r + 40 && robot.b > 180)
        << robot.r << "," << robot.g << "," << robot.b;
}

} // namespace
