#include "window/render/SceneRenderer.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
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

TEST_F(SceneRendererTest, MeshesOfOnePatternKeepTheirOwnColoursInOneCall) {
    // A row of boxes across the view, each in its own solid colour, one of them striped.
    box->setActive(false);
    const glm::vec4 colours[] = {
        {0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}, {0.9f, 0.9f, 0.1f, 1}};
    for (int i = 0; i < 4; ++i) {
        auto& paint = engine.createObject("Paint").addComponent<engine::Material>();
        paint.color = colours[i];
        auto& mesh = engine.createObject("Box").addComponent<engine::MeshRenderer>();
        mesh.gameObject().transform().localPosition = glm::vec3(-4.5f + 3.0f * i, 2, 0);
        mesh.size = glm::vec3(2.0f);
        mesh.material.reset(&paint);
    }
    engine.step();
    draw();
    const int fourColours = renderer->stats().drawCalls;
    for (int i = 0; i < 4; ++i) {
        // The box's middle, where the eye 10 m back sees it.
        const int x = kWidth / 2 + static_cast<int>((-4.5f + 3.0f * i) / 10.0f * kHeight * 0.866f);
        const glm::ivec4 seen = context->pixel(x, kHeight / 2);
        const glm::ivec3 wanted = glm::ivec3(glm::vec3(colours[i]) * 255.0f);
        SCOPED_TRACE(testing::Message()
                     << "box " << i << " seen " << seen.r << "," << seen.g << "," << seen.b);
        // Lit, so darker or brighter, but each channel ranks as in its own colour.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                if (wanted[a] > wanted[b] + 100) {
                    EXPECT_GT(seen[a], seen[b] + 40) << "channels " << a << " over " << b;
                }
            }
    }
    // Twenty more colours of the same pattern cost no call of their own.
    for (int i = 0; i < 20; ++i) {
        auto& paint = engine.createObject("More").addComponent<engine::Material>();
        paint.color = glm::vec4(0.05f * i, 0.5f, 0.5f, 1.0f);
        auto& mesh = engine.createObject("Pebble").addComponent<engine::MeshRenderer>();
        mesh.gameObject().transform().localPosition = glm::vec3(-6.0f + 0.6f * i, 0.5f, 4);
        mesh.size = glm::vec3(0.5f);
        mesh.material.reset(&paint);
    }
    engine.step();
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, fourColours);
}

// Seen straight down from 12 m, a shape held 4 m up throws its shadow beside it: the ground
// is darker all over the middle of where the shadow falls than on the side towards the sun.
struct ShadowCase {
    const char* name;
    engine::MeshRenderer::Shape shape;
    glm::vec3 towardsSun;
};

void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.name;
}

class ShadowTest : public SceneRendererTest, public testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowTest, DarkensTheGroundAllOverWhereItFalls) {
    const ShadowCase& c = GetParam();
    box->setActive(false);
    eye->transform().localPosition = glm::vec3(0, 12, 0);
    eye->transform().setLocalEulerAngles(glm::vec3(90, 0, 0));
    engine.createObject("Sun").addComponent<engine::Lighting>().sunDirection = c.towardsSun;
    auto& mesh = engine.createObject("Shape").addComponent<engine::MeshRenderer>();
    mesh.gameObject().transform().localPosition = glm::vec3(0, 4, 0);
    mesh.shape = c.shape;
    mesh.size = glm::vec3(2.0f);
    engine.step();
    draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const glm::mat4 clip =
        camera->projection(static_cast<float>(kWidth) / kHeight) * camera->view();
    auto brightness = [&](glm::vec3 ground) {
        const glm::vec4 p = clip * glm::vec4(ground, 1.0f);
        const int x = static_cast<int>((p.x / p.w * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((0.5f - p.y / p.w * 0.5f) * kHeight);
        const glm::ivec4 seen = context->pixel(x, y);
        return seen.r + seen.g + seen.b;
    };
    const glm::vec3 sun = glm::normalize(c.towardsSun);
    const glm::vec3 away = -glm::vec3(sun.x, 0.0f, sun.z) * (4.0f / sun.y);
    const int bare = brightness(-away);
    for (const glm::vec3 within : {glm::vec3(0), glm::vec3(0.5f, 0, 0), glm::vec3(-0.5f, 0, 0),
                                   glm::vec3(0, 0, 0.3f), glm::vec3(0, 0, -0.3f)}) {
        const int shaded = brightness(away + within);
        EXPECT_LT(shaded, bare * 85 / 100)
            << "at " << within.x << "," << within.z << ": " << shaded << " against " << bare;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShadowTest,
    testing::Values(
        ShadowCase{"box_sun_east", engine::MeshRenderer::Shape::Box, {1, 1, 0}},
        ShadowCase{"box_sun_low_diagonal", engine::MeshRenderer::Shape::Box, {1, 0.8f, 1}},
        ShadowCase{"sphere_sun_north_west", engine::MeshRenderer::Shape::Sphere, {-0.5f, 1, 1}},
        ShadowCase{"sphere_sun_low_diagonal", engine::MeshRenderer::Shape::Sphere, {1, 0.8f, 1}},
        ShadowCase{"capsule_sun_east", engine::MeshRenderer::Shape::Capsule, {1, 1, 0}},
        ShadowCase{
            "cylinder_sun_north_west", engine::MeshRenderer::Shape::Cylinder, {-0.5f, 1, 1}}),
    [](const testing::TestParamInfo<ShadowCase>& info) { return std::string(info.param.name); });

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
