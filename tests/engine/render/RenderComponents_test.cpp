/*
 * Checks how mesh renderers, materials and cameras behave once built, and how bad scene data is
 * refused. Several tests write a small JSON scene, load it through `CombatScene` and then look
 * objects up by name or by a path such as "Materials/Car". The two matrix tests build objects
 * directly on an `Engine`, so their numbers don't depend on the loader, and the tint test needs no
 * scene at all. Two parameterised suites keep their cases as tables: one of broken components with
 * the log line expected, one of camera sets with the views expected.
 */
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/CombatScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::Material;
using engine::MeshRenderer;

// Rounds to three decimals so positions can be compared with `EXPECT_EQ`. A 90 degree turn in
// floats leaves residues around 1e-7 where the exact answer is 0, and those would fail an exact
// comparison.
glm::vec3 near(const glm::vec3& v) {
    return glm::round(v * 1000.0f) / 1000.0f;
}

TEST(MeshRendererTest, EveryShapeNameLoads) {
    const std::vector<std::pair<std::string, MeshRenderer::Shape>> names{
        {"box", MeshRenderer::Shape::Box},         {"sphere", MeshRenderer::Shape::Sphere},
        {"capsule", MeshRenderer::Shape::Capsule}, {"cylinder", MeshRenderer::Shape::Cylinder},
        {"plane", MeshRenderer::Shape::Plane},     {"wedge", MeshRenderer::Shape::Wedge}};
    std::string objects = "[";
    // Each object is named after its shape, so the same string serves as the JSON value and as the
    // lookup key afterwards. `objects` starts as "[", so a size above 1 means an entry is already
    // there and a comma has to come first; the closing bracket is added in the `load` call.
    for (const auto& [name, shape] : names)
        objects += std::string(objects.size() > 1 ? "," : "") + R"({"name": ")" + name +
                   R"(", "components": [{"type": "MeshRenderer", "shape": ")" + name + R"("}]})";
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(objects + "]"));
    for (const auto& [name, shape] : names)
        EXPECT_EQ(scene.component<MeshRenderer>(name).shape, shape) << name;
}

struct BadField {
    // JSON text of one component, pasted unchanged into the components array of an object called
    // "Thing".
    const char* component;
    // Text looked for in the log. Some entries end at the field name, so they pin which field is
    // blamed without pinning the reason given.
    const char* message;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `BadField`. It makes a failing case show its JSON instead of the raw bytes of the struct.
void PrintTo(const BadField& c, std::ostream* os) {
    *os << c.component;
}

class RenderBadDataTest : public ::testing::TestWithParam<BadField> {};

TEST_P(RenderBadDataTest, FailsTheLoadWithOneLine) {
    combattest::CombatScene scene;
    // The text after the parameter closes the components array, the object and the scene array, so
    // the scene is well formed around the component and the fault lies in the field under test.
    EXPECT_FALSE(scene.load(std::string(R"([{"name": "Thing", "components": [)") +
                            GetParam().component + "]}]"));
    EXPECT_TRUE(scene.logged(GetParam().message));
    // A refused load must not leave the object behind half built.
    EXPECT_EQ(scene.engine.find("Thing"), nullptr);
}

// Pair checks need values that are fine on their own. Anchors [1, 0] and [0, 1] both lie within 0
// to 1, so the range check lets them through and the order check has to catch that max x 0 is
// below min x 1. Likewise `nearClip` 5 with `farClip` 2 is wrong just as a pair, and the blame
// goes to `farClip`.
INSTANTIATE_TEST_SUITE_P(
    Fields, RenderBadDataTest,
    ::testing::Values(
        BadField{
            R"({"type": "MeshRenderer", "shape": "cone"})",
            R"(Combat.json: Thing: field "shape": unknown shape "cone" (box, sphere, capsule, cylinder, plane or wedge))"},
        BadField{R"({"type": "MeshRenderer", "material": "Nowhere"})",
                 R"(Combat.json: Thing: field "material")"},
        BadField{R"({"type": "Material", "pattern": "tartan"})",
                 R"(Combat.json: Thing: field "pattern": unknown pattern "tartan")"},
        BadField{R"({"type": "Material", "patternScale": 0})",
                 R"(Combat.json: Thing: field "patternScale")"},
        BadField{R"({"type": "Camera", "fieldOfView": 180})",
                 R"(Combat.json: Thing: field "fieldOfView")"},
        BadField{R"({"type": "Camera", "nearClip": 5, "farClip": 2})",
                 R"(Combat.json: Thing: field "farClip")"},
        BadField{R"({"type": "Camera", "anchorMin": [0]})",
                 R"(Combat.json: Thing: field "anchorMin": expected [x, y], found 1 numbers)"},
        BadField{
            R"({"type": "Camera", "anchorMax": [0.5, 1.5]})",
            R"(Combat.json: Thing: field "anchorMax": fractions of the screen go from 0 to 1)"},
        BadField{R"({"type": "Camera", "anchorMin": [1, 0], "anchorMax": [0, 1]})",
                 R"(Combat.json: Thing: field "anchorMax": is left of or above anchorMin)"},
        BadField{R"({"type": "ParticleSystem", "rate": -1})",
                 R"(Combat.json: Thing: field "rate")"},
        BadField{R"({"type": "ParticleSystem", "lifetime": 0})",
                 R"(Combat.json: Thing: field "lifetime")"}));

// The gameplay controller recolours and reskins materials; every mesh naming one shows it.
TEST(MeshRendererTest, RenderersShareTheMaterialTheyName) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(R"([
        {"name": "Materials", "children": [
            {"name": "Car", "components": [{"type": "Material", "color": [1, 0, 0, 1],
                                            "pattern": "stripes"}]}]},
        {"name": "Body", "components": [{"type": "MeshRenderer", "material": "Materials/Car"}]},
        {"name": "Door", "components": [{"type": "MeshRenderer", "material": "Materials/Car"}]},
        {"name": "Own", "components": [{"type": "Material", "color": [0, 1, 0, 1]},
                                       {"type": "MeshRenderer"}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer"}]}])"));
    auto& car = scene.component<Material>("Materials/Car");
    const Material* body = scene.component<MeshRenderer>("Body").drawnMaterial();
    const Material* door = scene.component<MeshRenderer>("Door").drawnMaterial();
    // Compares addresses, not colours: a renderer holding an equal copy would pass a colour check
    // here but miss later changes. These are asserts because `door` is dereferenced below.
    ASSERT_EQ(body, &car);
    ASSERT_EQ(door, &car);
    EXPECT_EQ(car.pattern, Material::Pattern::Stripes);
    car.color = glm::vec4(0, 0, 1, 1);
    EXPECT_EQ(door->color, glm::vec4(0, 0, 1, 1));
    // "Own" names no material, so the one on its own object is used. "Plain" has neither and gets
    // null, which callers of `drawnMaterial` must expect.
    EXPECT_EQ(scene.component<MeshRenderer>("Own").drawnMaterial(),
              &scene.component<Material>("Own"));
    EXPECT_EQ(scene.component<MeshRenderer>("Plain").drawnMaterial(), nullptr);
}

TEST(MaterialTest, ASkinNameTintsThePatternAndTheSameNameTheSameWay) {
    Material plain, first, again, other;
    // Two separate objects share a name, so the tint has to come from the name alone and not from
    // the instance, a counter or chance.
    first.mainTexture = again.mainTexture = "robot1_body";
    other.mainTexture = "robot2_body";
    // With no texture name set, the pattern colour comes through untinted.
    EXPECT_EQ(plain.drawnPatternColor(), plain.patternColor);
    EXPECT_NE(first.drawnPatternColor(), plain.drawnPatternColor());
    EXPECT_EQ(first.drawnPatternColor(), again.drawnPatternColor());
    EXPECT_NE(first.drawnPatternColor(), other.drawnPatternColor());
}

TEST(MeshRendererTest, ShapeToWorldAppliesSizeRotationOffsetThenTheObject) {
    engine::Engine engine;
    auto& parent = engine.createObject("Parent");
    parent.transform().localPosition = glm::vec3(10, 0, 0);
    parent.transform().localScale = glm::vec3(2.0f);
    auto& child = engine.createObject("Child", &parent);
    child.transform().setLocalEulerAngles(glm::vec3(0, 90, 0)); // local +z now points along +x
    auto& mesh = child.addComponent<MeshRenderer>();
    mesh.size = glm::vec3(1, 1, 4);
    mesh.offset = glm::vec3(0, 1, 0);
    mesh.rotation = glm::vec3(0, 0, 0);
    // Traced for (0, 0, 0.5): size gives (0, 0, 2), the zero rotation keeps it, the offset gives
    // (0, 1, 2), the child's turn gives (2, 1, 0), the parent's scale gives (4, 2, 0) and its
    // position (14, 2, 0).
    const glm::mat4 m = mesh.shapeToWorld();
    // The shape's front face centre (0, 0, 0.5): 2 along local z, 1 up, then the parent.
    EXPECT_EQ(near(glm::vec3(m * glm::vec4(0, 0, 0.5f, 1))), glm::vec3(14, 2, 0));
    mesh.rotation = glm::vec3(90, 0, 0); // pitched down: the long axis turns to -y
    const glm::mat4 pitched = mesh.shapeToWorld();
    // This is the check that fixes rotation before offset: (0, 0, 2) pitches to (0, -2, 0), the
    // offset lifts it to (0, -1, 0), and the parent makes it (10, -2, 0). With the offset applied
    // first the result would be (12, -4, 0).
    EXPECT_EQ(near(glm::vec3(pitched * glm::vec4(0, 0, 0.5f, 1))), glm::vec3(10, -2, 0));
}

// --- Cameras ---------------------------------------------------------------------------------

struct CameraCase {
    const char* name;
    const char* cameras; // scene objects
    const char* main;    // expected main view, "" for none
    // Names of the expected insets in drawing order; the vectors are compared element by element,
    // so a right set in the wrong order fails.
    std::vector<std::string> insets;
};

void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraChoiceTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraChoiceTest, PicksTheMainViewAndTheInsets) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(GetParam().cameras));
    const Camera* main = Camera::main(scene.engine);
    // No main camera is turned into an empty name, which lets the table write that case as "".
    EXPECT_EQ(main ? main->gameObject().name() : std::string(), GetParam().main);
    std::vector<std::string> insets;
    for (const Camera* c : Camera::insets(scene.engine))
        insets.emplace_back(c->gameObject().name());
    EXPECT_EQ(insets, GetParam().insets);
}

// Positions in the scenes are chosen so that order alone can't give the right answer. "High" sits
// between the other two, and "Top" is listed before "Under" yet must be drawn after it. "First" is
// nested under "A" and still beats "Second", so scene order visits an object's children before the
// next root. "Hidden" has the lowest depth and would lead the insets if its inactive `showWith`
// object were ignored.
INSTANTIATE_TEST_SUITE_P(
    Rule, CameraChoiceTest,
    ::testing::Values(
        CameraCase{"HighestDepthWins",
                   R"([{"name": "Low", "components": [{"type": "Camera", "depth": -1}]},
                       {"name": "High", "components": [{"type": "Camera", "depth": 2}]},
                       {"name": "Mid", "components": [{"type": "Camera", "depth": 1}]}])",
                   "High",
                   {}},
        CameraCase{"EqualDepthsTakeTheFirstInSceneOrder",
                   R"([{"name": "A", "children": [{"name": "First",
                        "components": [{"type": "Camera"}]}]},
                       {"name": "Second", "components": [{"type": "Camera"}]}])",
                   "First",
                   {}},
        CameraCase{"InactiveDisabledAndRectCamerasAreNotTheMainView",
                   R"([{"name": "Off", "active": false,
                        "components": [{"type": "Camera", "depth": 9}]},
                       {"name": "Disabled", "components": [{"type": "Camera", "depth": 8,
                                                            "enabled": false}]},
                       {"name": "Map", "components": [{"type": "Camera", "depth": 7,
                        "rect": [1600, 40, 280, 280], "orthographic": true}]},
                       {"name": "Player", "components": [{"type": "Camera"}]}])",
                   "Player",
                   {"Map"}},
        CameraCase{"InsetsDrawLowestDepthFirstAndFollowTheirShowWith",
                   R"([{"name": "Hud", "children": [{"name": "MapFrame", "active": false}]},
                       {"name": "Top", "components": [{"type": "Camera", "depth": 5,
                        "rect": [0, 0, 100, 100]}]},
                       {"name": "Hidden", "components": [{"type": "Camera", "depth": 0,
                        "rect": [0, 0, 100, 100], "showWith": "Hud/MapFrame"}]},
                       {"name": "Under", "components": [{"type": "Camera", "depth": 1,
                        "rect": [0, 0, 100, 100]}]}])",
                   "",
                   {"Under", "Top"}}));

TEST(CameraTest, ShowWithFollowsTheObjectAsItShowsAndHides) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(R"([{"name": "Frame", "active": false},
        {"name": "Map", "components": [{"type": "Camera", "rect": [0, 0, 10, 10],
                                        "showWith": "Frame"}]}])"));
    EXPECT_TRUE(Camera::insets(scene.engine).empty());
    // Nothing is reloaded or stepped between the two calls, so `insets` has to reflect the frame's
    // state at the moment it is asked.
    scene.at("Frame").setActive(true);
    EXPECT_EQ(Camera::insets(scene.engine).size(), 1u);
}

// A map anchored to the top left stays by that corner on any screen; an unanchored stage keeps
// its place in the centred 16:9 block.
TEST(CameraTest, ItsRectFollowsItsAnchorsOnScreensOfOtherShapes) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(R"([
        {"name": "Map", "components": [{"type": "Camera", "rect": [24, 190, 260, 260],
                                        "anchorMin": [0, 0], "anchorMax": [0, 0]}]},
        {"name": "Stage", "components": [{"type": "Camera", "rect": [560, 200, 800, 560]}]},
        {"name": "Strip", "components": [{"type": "Camera", "rect": [0, 1000, 1920, 80],
                                          "anchorMin": [0, 1], "anchorMax": [1, 1]}]}])"));
    const Camera& map = scene.component<Camera>("Map");
    const Camera& stage = scene.component<Camera>("Stage");
    const Camera& strip = scene.component<Camera>("Strip");
    struct Screen {
        const char* name;
        glm::vec2 size;
        // Expected x, y, width and height in reference pixels, measured from the top left of the
        // centred 1920 by 1080 block, so values may be negative. At 1024 by 768 the scale is 1024
        // / 1920, making the screen 1440 high with 180 extra above and below: the map's y goes
        // from 190 to 10 and the strip's from 1000 to 1180. At 1560 by 720 the screen is 2340 wide
        // with 210 extra each side: the map's x goes from 24 to -186, and the strip, anchored to
        // both sides, starts at -210 and widens to 2340.
        glm::vec4 map, stage, strip;
    };
    // 4:3 adds 360 reference pixels of height, 19.5:9 adds 420 of width, split about the centre.
    const Screen screens[] = {
        {"16:9", {1920, 1080}, {24, 190, 260, 260}, {560, 200, 800, 560}, {0, 1000, 1920, 80}},
        {"4:3", {1024, 768}, {24, 10, 260, 260}, {560, 200, 800, 560}, {0, 1180, 1920, 80}},
        {"19.5:9",
         {1560, 720},
         {-186, 190, 260, 260},
         {560, 200, 800, 560},
         {-210, 1000, 2340, 80}},
    };
    for (const Screen& screen : screens) {
        const auto placement = engine::UiPlacement::forScreen(screen.size.x, screen.size.y);
        // Rounded because scales such as 1024 / 1920 have no exact float value.
        EXPECT_EQ(glm::round(map.placedRect(placement)), screen.map) << screen.name;
        EXPECT_EQ(glm::round(stage.placedRect(placement)), screen.stage) << screen.name;
        EXPECT_EQ(glm::round(strip.placedRect(placement)), screen.strip) << screen.name;
    }
}

TEST(CameraTest, ViewAndProjectionPlaceWhatItLooksAt) {
    engine::Engine engine;
    auto& object = engine.createObject("Eye");
    object.transform().localPosition = glm::vec3(0, 5, 0);
    auto& camera = object.addComponent<Camera>();
    // Perspective: a point ahead lands in the middle of the view, in front of the camera.
    glm::vec4 clip = camera.projection(16.0f / 9.0f) * camera.view() * glm::vec4(0, 5, 20, 1);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
    // A point straight behind the camera would also divide out to 0, 0; the positive w is what
    // shows it is in front.
    EXPECT_GT(clip.w, 0.0f);
    // Looking down (the map camera's pose), orthographic: the size is half the height.
    object.transform().setLocalEulerAngles(glm::vec3(90, 0, 0));
    camera.orthographic = true;
    // Half the height is 10 and the aspect is 2, so half the width is 20. The point (20, 0, 10)
    // therefore lands exactly in the top right corner, at 1, 1. Its y affects depth alone, as the
    // camera looks along -y.
    camera.orthographicSize = 10.0f;
    clip = camera.projection(2.0f) * camera.view() * glm::vec4(20, 0, 10, 1);
    // Seen from above: +z at the top of the picture and +x to the right, like a map.
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
    // And the player's right stays on the right of the main view.
    object.transform().setLocalEulerAngles(glm::vec3(0, 0, 0));
    camera.orthographic = false;
    clip = camera.projection(1.0f) * camera.view() * glm::vec4(3, 5, 10, 1);
    // Checks the side, with a margin above zero, and not an exact place, which would depend on the
    // default field of view. A right-handed look-at matrix facing +z would put +x on the left and
    // make this negative.
    EXPECT_GT(clip.x / clip.w, 0.1f);
}

} // namespace
