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

// A dialog hides the enemies and the "close" objects; the player's own form stays in view,
// the robot in the kill level and the car in the transport level.
TEST_F(SandboxViewTest, TheFormStaysInViewBehindThePauseDialog) {
    RENDERTEST_NEED_DISPLAY();
    ASSERT_TRUE(context && *context) << "no GL 3.3 core context on this display";
    struct Case {
        const char* scene;
        int level;
        const char* camera;
        const char* body;
    };
    for (const Case c :
         {Case{"Sandbox", 1, "Character/PlayerCam", "Character/Form4"},
          Case{"Sandbox", 2, "Character/Form1/DravoCamera", "Character/Form1/GroundCar"},
          Case{"GamePlay", 3, "Character/PlayerCam", "Character/Form4"},
          Case{"GamePlay", 4, "Character/Form1/DravoCamera", "Character/Form1/GroundCar"}}) {
        SCOPED_TRACE(c.body);
        GameConstants::currentLevel = c.level;
        GameConstants::PlayLevel = true;
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        ASSERT_TRUE(engine.loadScene(c.scene));
        ASSERT_TRUE(until("HUD/ObjectiveDialogue", 12.0));
        click("HUD/ObjectiveDialogue/Ok");
        ASSERT_TRUE(until(c.camera, 13.0));
        seconds(1.0);
        window::SceneRenderer renderer;
        const auto bodyPixel = [&] {
            renderer.draw(engine, window::UiLayout::fit({kWidth, kHeight}));
            return context->pixel(kWidth / 2, kHeight * 3 / 5);
        };
        const glm::ivec4 before = bodyPixel();
        click("HUD/Pause");
        seconds(0.5);
        ASSERT_TRUE(active(c.body));
        const glm::ivec4 after = bodyPixel();
        if (const char* folder = std::getenv("IRONSHIFT_PICTURE_DIR")) {
            EXPECT_TRUE(window::writeScreenshot(std::string(folder) + "/paused_" + c.scene +
                                                    std::to_string(c.level) + ".png",
                                                kWidth, kHeight));
        }
        const auto difference = glm::abs(after - before);
        EXPECT_LT(difference.r + difference.g + difference.b, 30)
            << before.r << "," << before.g << "," << before.b << " then " << after.r << ","
            << after.g << "," << after.b;
        engine.time().scale = 1.0; // the next level starts unpaused
    }
}

} // namespace
