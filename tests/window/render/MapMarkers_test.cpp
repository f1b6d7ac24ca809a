// The minimap on a 4:3 screen: held in its corner by its anchors, with the targets and goals
// marked over it.
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "levels/FinalSpotHandler.h"
#include "levels/PickUpHandler.h"
#include "window/render/GlContext.h"
#include "window/render/SceneRenderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A map 20 m across over a green floor, anchored to the top left: on this screen the
// reference layout grows 360 units taller, so the map sits at (0, 0), 100x100 pixels, where
// an unanchored one would sit 30 pixels lower.
class MapMarkersTest : public rendertest::SharedContext<kWidth, kHeight> {
protected:
    void SetUp() override {
        RENDERTEST_NEED_DISPLAY();
        ASSERT_TRUE(context && *context) << "no GL 3.3 core context on this display";
        renderer = std::make_unique<window::SceneRenderer>();
        auto& top = engine.createObject("MapCamera");
        top.transform().localPosition = glm::vec3(0, 80, 0);
        top.transform().setLocalEulerAngles(glm::vec3(90, 0, 0));
        map = &top.addComponent<engine::Camera>();
        map->orthographic = true;
        map->orthographicSize = 10.0f;
        map->nearClip = 1.0f;
        map->farClip = 400.0f;
        map->rect = glm::vec4(0, 0, 600, 600);
        map->anchorMin = map->anchorMax = {0.0f, 0.0f};

        auto& green = engine.createObject("Green").addComponent<engine::Material>();
        green.color = glm::vec4(0.1f, 0.8f, 0.2f, 1.0f);
        auto& floor = engine.createObject("Floor").addComponent<engine::MeshRenderer>();
        floor.size = glm::vec3(200, 0.2f, 200);
        floor.material.reset(&green);

        enemy = &engine.createObject("Gunman");
        enemy->setTag("Enemy");
        enemy->transform().localPosition = glm::vec3(5, 0, 5);

        pickUp = &engine.createObject("PickUp");
        pickUp->transform().localPosition = glm::vec3(-5, 0, -5);
        beacon = &engine.createObject("Beacon", pickUp);
        pickUp->addComponent<PickUpHandler>().mapPoint.reset(beacon);
        engine.step();
    }
    void draw() { renderer->draw(engine, window::UiLayout::fit({kWidth, kHeight})); }
    // The map's pixel over the ground point (x, z): +x to the right, +z up, 5 pixels a metre.
    static glm::ivec2 over(float x, float z) {
        return {50 + static_cast<int>(std::lround(5.0f * x)),
                50 - static_cast<int>(std::lround(5.0f * z))};
    }
    // Whether any pixel within `reach` of `at` passes.
    bool anyNear(glm::ivec2 at, int reach, const std::function<bool(glm::ivec4)>& test) const {
        for (int y = at.y - reach; y <= at.y + reach; ++y)
            for (int x = at.x - reach; x <= at.x + reach; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && test(context->pixel(x, y)))
                    return true;
        return false;
    }

    engine::Engine engine;
    std::unique_ptr<window::SceneRenderer> renderer;
    engine::Camera* map = nullptr;
    engine::GameObject* enemy = nullptr;
    engine::GameObject* pickUp = nullptr;
    engine::GameObject* beacon = nullptr;
};

bool green(glm::ivec4 p) {
    return p.g > 120 && p.g > 2 * p.r && p.g > 2 * p.b;
}
bool red(glm::ivec4 p) {
    return p.r > 180 && p.g < 80 && p.b < 80;
}
bool yellow(glm::ivec4 p) {
    return p.r > 200 && p.g > 180 && p.b < 80;
}
std::string text(glm::ivec4 p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

TEST_F(MapMarkersTest, TheMapKeepsToItsCornerWithATargetDotAndAGoalRing) {
    draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The floor fills the corner, above where the map would sit without its anchors, and
    // nothing of it shows below the map.
    for (const glm::ivec2 p : {glm::ivec2(3, 3), glm::ivec2(96, 3), glm::ivec2(10, 96)})
        EXPECT_TRUE(green(context->pixel(p.x, p.y)))
            << p.x << "," << p.y << ": " << text(context->pixel(p.x, p.y));
    EXPECT_FALSE(green(context->pixel(50, 115))) << text(context->pixel(50, 115));
    EXPECT_FALSE(green(context->pixel(110, 50))) << text(context->pixel(110, 50));

    EXPECT_TRUE(red(context->pixel(over(5, 5).x, over(5, 5).y)))
        << text(context->pixel(over(5, 5).x, over(5, 5).y));
    EXPECT_TRUE(anyNear(over(-5, -5), 6, yellow));
    // Neither marks the other's place.
    EXPECT_FALSE(anyNear(over(5, 5), 6, yellow));
    EXPECT_FALSE(anyNear(over(-5, -5), 6, red));
}

TEST_F(MapMarkersTest, MarkersFollowWhatTheyMarkAndSitOnTheEdgeWhenOffTheMap) {
    enemy->transform().localPosition = glm::vec3(100, 0, 0); // far off to the right
    draw();
    EXPECT_FALSE(anyNear(over(5, 5), 4, red));
    EXPECT_TRUE(anyNear({95, 50}, 4, red));
    EXPECT_FALSE(anyNear({104, 50}, 3, red)); // not drawn past the map
    EXPECT_TRUE(green(context->pixel(50, 50))) << text(context->pixel(50, 50));

    // A dead enemy leaves the active list, and a pick-up done puts its marker away.
    enemy->setActive(false);
    beacon->setActive(false);
    draw();
    EXPECT_FALSE(anyNear({95, 50}, 4, red));
    EXPECT_FALSE(anyNear(over(-5, -5), 6, yellow));

    // The final spot, once it shows, is marked where it stands.
    auto& finalSpot = engine.createObject("FinalSpot");
    finalSpot.transform().localPosition = glm::vec3(4, 0, -6);
    finalSpot.addComponent<FinalSpotHandler>();
    draw();
    EXPECT_TRUE(anyNear(over(4, -6), 6, yellow));
}

TEST_F(MapMarkersTest, OnlyAMapTakesThePictureOfTheStillScene) {
    map->orthographic = false; // a stage seen through a window, not a chart
    for (int i = 0; i <= window::DrawList::kStillFrames; ++i)
        draw();
    EXPECT_FALSE(renderer->holdsMapPicture());
    map->orthographic = true;
    draw();
    EXPECT_TRUE(renderer->holdsMapPicture());
}

} // namespace
