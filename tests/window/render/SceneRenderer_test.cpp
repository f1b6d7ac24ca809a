#include "window/render/SceneRenderer.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/postfx/PostProcessStack.h"
#include "window/render/BoxField.h"
#include "window/render/GlContext.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A camera 2 units up looking level along +z at a red box: sky above, ground below.
class SceneRendererTest : public rendertest::SharedContext<kWidth, kHeight> {
protected:
    void SetUp() override {
        RENDERTEST_NEED_DISPLAY();
        ASSERT_TRUE(context && *context) << "no GL 3.3 core context on this display";
        renderer = std::make_unique<window::SceneRenderer>();
        eye = &engine.createObject("Eye");
        eye->transform().localPosition = glm::vec3(0, 2, -10);
        camera = &eye->addComponent<engine::Camera>();
        auto& paint = engine.createObject("Red").addComponent<engine::Material>();
        paint.color = glm::vec4(0.9f, 0.1f, 0.1f, 1.0f);
        box = &engine.createObject("Box");
        box->transform().localPosition = glm::vec3(0, 2, 0);
        auto& mesh = box->addComponent<engine::MeshRenderer>();
        mesh.size = glm::vec3(3.0f);
        mesh.material.reset(&paint);
        engine.step();
    }
    void draw() { renderer->draw(engine, window::UiLayout::fit({kWidth, kHeight})); }

    engine::Engine engine;
    std::unique_ptr<window::SceneRenderer> renderer;
    engine::GameObject* eye = nullptr;
    engine::GameObject* box = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(SceneRendererTest, DrawsTheBoxOverSkyAndGround) {
    draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const glm::ivec4 centre = context->pixel(kWidth / 2, kHeight / 2);
    const glm::ivec4 sky = context->pixel(kWidth / 2, 3);
    const glm::ivec4 ground = context->pixel(kWidth / 2, kHeight - 3);
    SCOPED_TRACE(testing::Message()
                 << "centre " << centre.r << "," << centre.g << "," << centre.b << " sky " << sky.r
                 << "," << sky.g << "," << sky.b << " ground " << ground.r << "," << ground.g << ","
                 << ground.b);
    EXPECT_GT(centre.r, 80);
    EXPECT_GT(centre.r, 2 * centre.g);
    EXPECT_GT(centre.r, 2 * centre.b);
    EXPECT_GT(sky.b, sky.r + 20); // blue above
    EXPECT_GT(sky.b, 120);
    EXPECT_LT(std::abs(ground.r - ground.b), 30); // grey below, darker than the sky
    EXPECT_LT(ground.r + ground.g + ground.b, sky.r + sky.g + sky.b);
    EXPECT_EQ(renderer->stats().meshes, 1);
    EXPECT_GT(renderer->stats().drawCalls, 0);
}

TEST_F(SceneRendererTest, LeavesTheStateTheUiDrawsIn) {
    draw();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(SceneRendererTest, SharedMaterialChangesShowAndHiddenMeshesGo) {
    draw();
    const glm::ivec4 red = context->pixel(kWidth / 2, kHeight / 2);
    box->getComponent<engine::MeshRenderer>()->material->color = glm::vec4(0.1f, 0.2f, 0.9f, 1);
    draw();
    const glm::ivec4 blue = context->pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(blue.b, blue.r + 40) << red.r << " -> " << blue.r;
    box->getComponent<engine::MeshRenderer>()->setEnabled(false);
    draw();
    EXPECT_EQ(renderer->stats().meshes, 0);
    const glm::ivec4 behind = context->pixel(kWidth / 2, kHeight / 2);
    // The horizon's haze, far from the box's blue.
    EXPECT_GT(std::abs(behind.r - blue.r) + std::abs(behind.b - blue.b), 60);
}

TEST_F(SceneRendererTest, ChromaticAberrationShiftsRedAndBlueApart) {
    // Off centre, so the shift (which grows towards the edges) is wide enough to see.
    box->transform().localPosition = glm::vec3(-5, 2, 0);
    draw();
    const std::vector<unsigned char> plain = context->frame();
    auto& stack = eye->addComponent<PostProcessStack>();
    stack.chromaticIntensity = 1.0f;
    draw();
    EXPECT_EQ(context->frame(), plain); // switched off: the same picture
    stack.chromaticAberration = true;
    draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<unsigned char> shifted = context->frame();
    int redMoved = 0, greenMoved = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4) {
        redMoved += std::abs(plain[i] - shifted[i]) > 40;
        greenMoved += std::abs(plain[i + 1] - shifted[i + 1]) > 40;
    }
    EXPECT_GT(redMoved, 50);
    EXPECT_LT(greenMoved, redMoved / 4); // green stays where it was
}

TEST_F(SceneRendererTest, MapCameraDrawsFromAboveInItsRectangle) {
    draw();
    const glm::ivec4 before = context->pixel(kWidth - 20, 20);
    auto& top = engine.createObject("MapCamera");
    top.transform().localPosition = glm::vec3(0, 80, 0);
    top.transform().setLocalEulerAngles(glm::vec3(90, 0, 0));
    auto& map = top.addComponent<engine::Camera>();
    map.orthographic = true;
    map.orthographicSize = 4.0f;
    // The top right ninth of the 1920x1080 layout: 53x60 pixels here.
    map.rect = glm::vec4(1600, 40, 320, 360);
    engine.step();
    draw();
    EXPECT_EQ(engine::Camera::main(engine), camera);
    // Inside the rectangle, seen from above: the red box's roof fills the middle of the map.
    const glm::ivec4 roof = context->pixel(kWidth * 1760 / 1920, kHeight * 220 / 1080);
    EXPECT_GT(roof.r, 2 * roof.b) << roof.r << "," << roof.g << "," << roof.b;
    // Inside its corner the map replaced the sky; outside it the main view is as it was.
    const glm::ivec4 after = context->pixel(kWidth - 20, 20);
    EXPECT_NE(before, after);
    const glm::ivec4 left = context->pixel(20, 20);
    EXPECT_GT(left.b, left.r + 20); // still sky
}

TEST_F(SceneRendererTest, DrawCallsStayFlatAsTheBoxesGrow) {
    window::addBoxField(engine, 100);
    engine.step();
    draw();
    const int fewCalls = renderer->stats().drawCalls;
    engine.find("BoxField")->setActive(false);
    engine.step();
    window::addBoxField(engine, 20000);
    engine.step();
    draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(renderer->stats().meshes, 1 + 20000);
    EXPECT_EQ(renderer->stats().drawCalls, fewCalls); // the same four materials, batched
}

TEST_F(SceneRendererTest, MeshesOutOfSightAndFarShadowsAreNotDrawn) {
    draw();
    EXPECT_EQ(renderer->stats().instances, 2); // the box and its shadow
    auto addBox = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        engine::GameObject& object = engine.createObject(name);
        object.transform().localPosition = at;
        object.addComponent<engine::MeshRenderer>().size = size;
    };
    addBox("Behind", glm::vec3(0, 1, -40), glm::vec3(1)); // the eye looks along +z from z = -10
    addBox("FarTower", glm::vec3(0, 10, 400), glm::vec3(10, 20, 10));
    addBox("FarPebble", glm::vec3(3, 1, 400), glm::vec3(1)); // under a pixel from here
    engine.step();
    draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(renderer->stats().meshes, 4);
    // The far tower shows, its shadow is too far off; the pebble is too small to draw.
    EXPECT_EQ(renderer->stats().instances, 3);
    const glm::ivec4 centre = context->pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 2 * centre.g); // the red box still in front
}

// Pixels strongly of one colour: green (particles) or magenta (trails) against sky and box.
int pixelsLike(const std::vector<unsigned char>& frame, bool green) {
    int count = 0;
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        const int r = frame[i], g = frame[i + 1], b = frame[i + 2];
        count += green ? (g > r + 60 && g > b + 60) : (r > g + 60 && b > g + 60);
    }
    return count;
}

TEST_F(SceneRendererTest, ParticlesAndTrailsShowWhileTheGameRuns) {
    auto& smoke = engine.createObject("Smoke");
    smoke.transform().localPosition = glm::vec3(4, 3, 0);
    auto& system = smoke.addComponent<engine::ParticleSystem>();
    system.startColor = system.endColor = glm::vec4(0.1f, 0.9f, 0.1f, 1.0f);
    system.startSize = system.endSize = 0.8f;
    system.rate = 60.0f;
    system.speed = 1.0f;
    auto& rocket = engine.createObject("Rocket");
    auto& trail = rocket.addComponent<engine::TrailRenderer>();
    trail.startWidth = trail.endWidth = 0.6f;
    trail.startColor = trail.endColor = glm::vec4(0.9f, 0.1f, 0.9f, 1.0f);
    engine.step();
    draw();
    EXPECT_EQ(pixelsLike(context->frame(), true), 0); // not emitting yet
    system.play();
    for (int i = 0; i < 30; ++i) { // the rocket climbs on the left
        rocket.transform().localPosition = glm::vec3(-5, 0.5f + 0.1f * static_cast<float>(i), 0);
        engine.step();
        draw();
    }
    const std::vector<unsigned char> frame = context->frame();
    EXPECT_GT(pixelsLike(frame, true), 30);
    EXPECT_GT(pixelsLike(frame, false), 30);
    trail.setEmitting(false);
    system.stop();
    for (int i = 0; i < 100; ++i) { // particles age as the view draws: past their lifetime
        engine.step();
        draw();
    }
    for (int i = 0; i < 300; ++i) // and past the trail's
        engine.step();
    draw();
    EXPECT_EQ(pixelsLike(context->frame(), true), 0);
    EXPECT_EQ(pixelsLike(context->frame(), false), 0);
}

} // namespace
