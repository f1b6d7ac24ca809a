// The minimap inset: a picture of what holds still, taken once, with what moves drawn over it.
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/minimap/Minimap.h"
#include "window/render/DrawList.h"
#include "window/render/GlContext.h"
#include "window/render/SceneRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A red block round the origin and a blue car beside it, seen from the side by the main camera
// and from straight above by a map 20 m across in a 100x100 pixel inset.
class MapInsetTest : public rendertest::SharedContext<kWidth, kHeight> {
protected:
    void SetUp() override {
        RENDERTEST_NEED_DISPLAY();
        ASSERT_TRUE(context && *context) << "no GL 3.3 core context on this display";
        renderer = std::make_unique<window::SceneRenderer>();
        auto& eye = engine.createObject("Eye");
        eye.transform().localPosition = glm::vec3(0, 2, -30);
        eye.addComponent<engine::Camera>();

        auto& top = engine.createObject("MapCamera");
        top.transform().localPosition = glm::vec3(0, 80, 0);
        top.transform().setLocalEulerAngles(glm::vec3(90, 0, 0));
        auto& map = top.addComponent<engine::Camera>();
        map.orthographic = true;
        map.orthographicSize = 10.0f;
        map.nearClip = 1.0f;
        map.farClip = 400.0f;
        map.rect = glm::vec4(1200, 60, 600, 600); // 100x100 pixels from (200, 10) here

        red = &engine.createObject("Red").addComponent<engine::Material>();
        red->color = glm::vec4(0.9f, 0.1f, 0.1f, 1.0f);
        auto& blue = engine.createObject("Blue").addComponent<engine::Material>();
        blue.color = glm::vec4(0.1f, 0.2f, 0.95f, 1.0f);
        block = &engine.createObject("Block");
        block->transform().localPosition = glm::vec3(0, 0.5f, 0);
        auto& blockMesh = block->addComponent<engine::MeshRenderer>();
        blockMesh.size = glm::vec3(8, 1, 8);
        blockMesh.material.reset(red);
        car = &engine.createObject("Car");
        car->transform().localPosition = glm::vec3(-6, 1, -6);
        auto& carMesh = car->addComponent<engine::MeshRenderer>();
        carMesh.size = glm::vec3(2);
        carMesh.material.reset(&blue);
        engine.step();
    }
    void draw() { renderer->draw(engine, window::UiLayout::fit({kWidth, kHeight})); }
    // The inset's pixel over the ground point (x, z): +x to the right, +z up, 5 pixels a metre.
    glm::ivec4 mapPixel(float x, float z) const {
        return context->pixel(250 + static_cast<int>(std::lround(5.0f * x)),
                              60 - static_cast<int>(std::lround(5.0f * z)));
    }
    // The car drives about, the block holds still, until the block is in the still set.
    void settle() {
        for (int i = 0; i <= window::DrawList::kStillFrames; ++i) {
            car->transform().localPosition.x = -6.0f + 0.01f * static_cast<float>(i % 2);
            draw();
        }
    }

    engine::Engine engine;
    std::unique_ptr<window::SceneRenderer> renderer;
    engine::Material* red = nullptr;
    engine::GameObject* block = nullptr;
    engine::GameObject* car = nullptr;
};

bool reddish(glm::ivec4 p) {
    return p.r > 100 && p.r > 2 * p.g && p.r > 2 * p.b;
}
bool bluish(glm::ivec4 p) {
    return p.b > 100 && p.b > 2 * p.r && p.b > p.g + 40;
}
std::string text(glm::ivec4 p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

TEST_F(MapInsetTest, ShowsThePictureOfTheStillSceneUntilThatSceneChanges) {
    settle();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(reddish(mapPixel(0, 0))) << text(mapPixel(0, 0));
    EXPECT_TRUE(bluish(mapPixel(-6, -6))) << text(mapPixel(-6, -6));

    // Repainting the block does not retake the picture: the map still shows it red while the
    // main view shows it green.
    red->color = glm::vec4(0.1f, 0.8f, 0.1f, 1.0f);
    draw();
    EXPECT_TRUE(reddish(mapPixel(0, 0))) << text(mapPixel(0, 0));
    const glm::ivec4 front = context->pixel(kWidth / 2, kHeight / 2 + 8);
    EXPECT_GT(front.g, 2 * front.r) << text(front);

    // Moving the block changes the still set: the next frame's map has it, green, where it went.
    block->transform().localPosition.x = 3.0f;
    draw();
    const glm::ivec4 moved = mapPixel(6, 0);
    EXPECT_GT(moved.g, 2 * moved.r) << text(moved);
    EXPECT_FALSE(reddish(mapPixel(-3, 0))) << text(mapPixel(-3, 0));
}

TEST_F(MapInsetTest, AMovingObjectShowsWhereItMovedOnTheNextFrame) {
    settle();
    ASSERT_TRUE(bluish(mapPixel(-6, -6))) << text(mapPixel(-6, -6));
    car->transform().localPosition = glm::vec3(6, 1, 6);
    draw();
    EXPECT_TRUE(bluish(mapPixel(6, 6))) << text(mapPixel(6, 6));
    EXPECT_FALSE(bluish(mapPixel(-6, -6))) << text(mapPixel(-6, -6));
    EXPECT_TRUE(reddish(mapPixel(0, 0))) << text(mapPixel(0, 0)); // the picture under it
}

TEST_F(MapInsetTest, AnArrowMarksTheMinimapsTargetWhereverItGoes) {
    auto& minimap = engine.createObject("Minimap").addComponent<Minimap>();
    minimap.mapCamera.reset(engine.find("MapCamera"));
    minimap.rotateWithTarget = false;
    minimap.markerColor = glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
    auto magenta = [](glm::ivec4 p) { return p.r > 200 && p.b > 200 && p.g < 60; };
    settle();
    EXPECT_FALSE(magenta(mapPixel(-6, -6))) << text(mapPixel(-6, -6)); // no target yet
    minimap.SetTarget(car);
    car->transform().localPosition = glm::vec3(5, 1, 5);
    draw();
    EXPECT_TRUE(magenta(mapPixel(5, 5))) << text(mapPixel(5, 5));
    EXPECT_FALSE(magenta(mapPixel(-6, -6))) << text(mapPixel(-6, -6));
}

} // namespace
