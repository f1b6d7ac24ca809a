// The scene's Lighting as the window draws it: fog at the far edge, glowing windows at night.
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "window/render/GlContext.h"
#include "window/render/SceneRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// An eye 2 m up looking level along +z at a facade 9.5 m ahead; the ground runs to the horizon
// on both sides of it.
class LightingTest : public rendertest::SharedContext<kWidth, kHeight> {
protected:
    void SetUp() override {
        RENDERTEST_NEED_DISPLAY();
        ASSERT_TRUE(context && *context) << "no GL 3.3 core context on this display";
        renderer = std::make_unique<window::SceneRenderer>();
        auto& eye = engine.createObject("Eye");
        eye.transform().localPosition = glm::vec3(0, 2, -10);
        eye.addComponent<engine::Camera>();
        facade = &engine.createObject("Facade").addComponent<engine::Material>();
        facade->color = glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
        facade->pattern = engine::Material::Pattern::Windows;
        facade->patternColor = glm::vec4(0.1f, 0.12f, 0.16f, 1.0f);
        auto& wall = engine.createObject("Building");
        wall.transform().localPosition = glm::vec3(0, 6, 0);
        auto& mesh = wall.addComponent<engine::MeshRenderer>();
        mesh.size = glm::vec3(12, 12, 1);
        mesh.material.reset(facade);
        engine.step();
    }
    engine::Lighting& addLighting(const std::string& name, glm::vec3 fog) {
        auto& lighting = engine.createObject(name).addComponent<engine::Lighting>();
        lighting.fogColor = glm::vec4(fog, 1.0f);
        lighting.fogDistance = 40.0f;
        return lighting;
    }
    glm::ivec4 drawAndRead(int x, int y) {
        engine.step();
        renderer->draw(engine, window::UiLayout::fit({kWidth, kHeight}));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return context->pixel(x, y);
    }
    // Far ground, just under the horizon beside the building: over 100 m off.
    glm::ivec4 farGround() { return drawAndRead(8, kHeight / 2 + 3); }

    engine::Engine engine;
    std::unique_ptr<window::SceneRenderer> renderer;
    engine::Material* facade = nullptr;
};

glm::ivec3 byte(glm::vec3 colour) {
    return glm::ivec3(glm::round(colour * 255.0f));
}

bool near(glm::ivec4 pixel, glm::ivec3 wanted, int tolerance = 6) {
    return std::abs(pixel.r - wanted.r) <= tolerance && std::abs(pixel.g - wanted.g) <= tolerance &&
           std::abs(pixel.b - wanted.b) <= tolerance;
}

std::string text(glm::ivec4 p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

const glm::vec3 kGreen(0.1f, 0.8f, 0.2f), kPurple(0.6f, 0.1f, 0.7f);

struct LightingCase {
    const char* name;
    // Fog colours of the Lighting objects in scene order, and which of them are switched off.
    std::vector<glm::vec3> fogs;
    std::vector<bool> off;
    int wanted; // the one whose fog shows; -1: the default haze
};

void PrintTo(const LightingCase& s, std::ostream* os) {
    *os << s.name;
}

class FogChoiceTest : public LightingTest, public ::testing::WithParamInterface<LightingCase> {};

TEST_P(FogChoiceTest, TheFarEdgeTakesTheFogOfTheLastActiveLighting) {
    const LightingCase& setup = GetParam();
    for (std::size_t i = 0; i < setup.fogs.size(); ++i) {
        auto& lighting = addLighting("Lighting" + std::to_string(i), setup.fogs[i]);
        if (setup.off[i])
            lighting.setEnabled(false);
    }
    const glm::ivec4 far = farGround();
    if (setup.wanted < 0) {
        // Today's haze, thin this near: neither of the test's colours.
        EXPECT_FALSE(near(far, byte(kGreen), 60)) << text(far);
        EXPECT_FALSE(near(far, byte(kPurple), 60)) << text(far);
        return;
    }
    EXPECT_TRUE(near(far, byte(setup.fogs[static_cast<std::size_t>(setup.wanted)]))) << text(far);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FogChoiceTest,
    ::testing::Values(LightingCase{"None", {}, {}, -1}, LightingCase{"One", {kGreen}, {false}, 0},
                      LightingCase{"TheLastOfTwo", {kGreen, kPurple}, {false, false}, 1},
                      LightingCase{"TheLastIsSwitchedOff", {kGreen, kPurple}, {false, true}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightingTest, WindowPanesGlowAtNightAndTheWallsAroundThemDoNot) {
    // Seen from the eye: a pane of the bottom floor's first bay right of the middle (1.5 m
    // across, 1.5 m up) and the wall between that bay and the next (3 m across).
    const int paneX = 184, paneY = 98, wallX = 209;
    auto& lighting = addLighting("Day", glm::vec3(0.7f));
    lighting.fogDistance = 0.0f;
    lighting.sunDirection = glm::vec3(0.2f, 0.6f, -0.8f); // behind the eye, on the facade
    const glm::ivec4 dayPane = drawAndRead(paneX, paneY);
    const glm::ivec4 dayWall = context->pixel(wallX, paneY);
    // By day the pane is its dark glass, darker than the wall.
    EXPECT_LT(dayPane.r + dayPane.g + dayPane.b, dayWall.r + dayWall.g + dayWall.b - 150)
        << text(dayPane) << " wall " << text(dayWall);

    lighting.windowGlow = 1.0f;
    const glm::ivec4 nightPane = drawAndRead(paneX, paneY);
    const glm::ivec4 nightWall = context->pixel(wallX, paneY);
    // A warm light: bright red and green, less blue.
    EXPECT_GT(nightPane.r, 200) << text(nightPane);
    EXPECT_GT(nightPane.g, 160) << text(nightPane);
    EXPECT_LT(nightPane.b, nightPane.r - 60) << text(nightPane);
    EXPECT_TRUE(near(nightWall, glm::ivec3(dayWall), 2))
        << text(nightWall) << " by day " << text(dayWall);
}

} // namespace
