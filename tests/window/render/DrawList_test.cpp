/*
 * These tests check how a scene is turned into what the renderer draws. DrawList::collect walks
 * the engine's objects and sorts visible meshes into batches, one for each pairing of shape and
 * material, holding a world matrix per mesh, and it also lists the active particle systems and
 * trails. Scenes come from JSON or from addBoxField, and several tests collect twice into the same
 * list to show that changes between frames are picked up. The last test checks the size, batching
 * and placement of the generated box field.
 */
#include "window/render/DrawList.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "player/CombatScene.h"
#include "window/render/BoxField.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Material;
using engine::MeshRenderer;
using Shape = MeshRenderer::Shape;

// A plain copy of what matters in a batch, so that expected batches can be written out and
// compared without pointers. The material is known by its object's name.
struct Group {
    Shape shape;
    std::string material; // object name, "" for none
    std::size_t count;
    bool operator==(const Group&) const = default;
};

void PrintTo(const Group& g, std::ostream* os) {
    *os << static_cast<int>(g.shape) << "/" << g.material << "x" << g.count;
}

// Keeps the order of the batches, so comparing the result checks the order as well as the
// contents. A batch without a material gets the empty name.
std::vector<Group> groups(const window::DrawList& list) {
    std::vector<Group> out;
    for (const auto* batch : list.batches())
        out.push_back({batch->shape,
                       std::string(batch->material ? batch->material->gameObject().name() : ""),
                       batch->transforms.size()});
    return out;
}

// Five meshes are drawn: A, B, C, E and F. D sits under an inactive parent and Off has its
// renderer disabled. A and E share box and Brick although other objects stand between them, and F
// has no material and does not take its parent's.
const char* kCity = R"([
    {"name": "Materials", "children": [
        {"name": "Brick", "components": [{"type": "Material"}]},
        {"name": "Glass", "components": [{"type": "Material"}]}]},
    {"name": "A", "components": [{"type": "MeshRenderer", "material": "Materials/Brick"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "shape": "sphere",
                                  "material": "Materials/Brick"}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "material": "Materials/Glass"}]},
    {"name": "Hidden", "active": false, "children": [
        {"name": "D", "components": [{"type": "MeshRenderer", "material": "Materials/Glass"}]}]},
    {"name": "Off", "components": [{"type": "MeshRenderer", "enabled": false}]},
    {"name": "E", "components": [{"type": "MeshRenderer", "material": "Materials/Brick"}],
     "children": [{"name": "F", "components": [{"type": "MeshRenderer"}]}]}])";

TEST(DrawListTest, GroupsDrawnMeshesByShapeAndMaterialInSceneOrder) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(kCity));
    window::DrawList list;
    list.collect(scene.engine);
    // A batch takes its place from its first mesh in the scene: A opens box with Brick and E joins
    // it later, then B, C and F open one each.
    EXPECT_EQ(groups(list), (std::vector<Group>{{Shape::Box, "Brick", 2},
                                                {Shape::Sphere, "Brick", 1},
                                                {Shape::Box, "Glass", 1},
                                                {Shape::Box, "", 1}}));
    EXPECT_EQ(list.meshCount(), 5u);

    // Showing, hiding and recolouring between frames.
    scene.at("Hidden").setActive(true);
    scene.at("A").setActive(false);
    // With A hidden, box with Brick is first met at E, after C, so it moves behind the Glass
    // batch. D now joins C there. An order remembered from the first collect would fail here.
    list.collect(scene.engine);
    EXPECT_EQ(groups(list), (std::vector<Group>{{Shape::Sphere, "Brick", 1},
                                                {Shape::Box, "Glass", 2},
                                                {Shape::Box, "Brick", 1},
                                                {Shape::Box, "", 1}}));
}

TEST(DrawListTest, TransformsCarryTheParentsAndTheRendererPlacement) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(R"([{"name": "Car", "position": [5, 0, 0], "rotation": [0, 90, 0],
        "children": [{"name": "Wheel", "position": [0, 0, 2], "scale": [2, 2, 2],
            "components": [{"type": "MeshRenderer", "shape": "cylinder", "size": [1, 0.5, 1],
                            "offset": [0, 1, 0]}]}]}])"));
    window::DrawList list;
    list.collect(scene.engine);
    ASSERT_EQ(list.batches().size(), 1u);
    const glm::mat4& m = list.batches()[0]->transforms.at(0);
    // Exact equality is intended: the list must carry the renderer's own matrix, not one worked
    // out another way.
    EXPECT_EQ(m, scene.component<MeshRenderer>("Car/Wheel").shapeToWorld());
    // The point is the top of the unit shape. Its y of 0.5 times size 0.5 is 0.25, plus offset 1
    // is 1.25, times scale 2 is 2.5. The wheel's local z of 2 becomes x 2 under the car's quarter
    // turn, and the car's x of 5 makes it 7.
    const glm::vec3 top = glm::vec3(m * glm::vec4(0, 0.5f, 0, 1));
    EXPECT_NEAR(top.x, 7.0f, 1e-4f); // z 2 turned to +x
    EXPECT_NEAR(top.y, 2.5f, 1e-4f); // (offset 1 + half of 0.5) times scale 2
    EXPECT_NEAR(top.z, 0.0f, 1e-4f);
}

TEST(DrawListTest, FreedMaterialsAndObjectsLeaveNoBatchBehind) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(kCity));
    window::DrawList list;
    list.collect(scene.engine);
    // The material goes together with C, the only active mesh that uses it; D refers to it too but
    // is under an inactive parent.
    scene.at("Materials/Glass").destroy();
    scene.at("C").destroy();
    scene.engine.step();
    list.collect(scene.engine);
    // A null material is allowed because F draws without one.
    for (const auto* batch : list.batches())
        ASSERT_TRUE(batch->material == nullptr || batch->material->gameObject().name() != "Glass");
    // A, B, E and F remain.
    EXPECT_EQ(list.meshCount(), 4u);
}

TEST(DrawListTest, CollectsParticlesAndTrailsOnActiveObjects) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(R"([
        {"name": "Smoke", "components": [{"type": "ParticleSystem"}]},
        {"name": "Off", "active": false, "components": [{"type": "ParticleSystem"},
                                                        {"type": "TrailRenderer"}]},
        {"name": "Rocket", "children": [{"name": "Trail",
                                         "components": [{"type": "TrailRenderer"}]}]}])"));
    window::DrawList list;
    list.collect(scene.engine);
    // An assert rather than an expect, since the next line indexes the list and must not run when
    // it is empty.
    ASSERT_EQ(list.particles().size(), 1u);
    EXPECT_EQ(list.particles()[0]->gameObject().name(), "Smoke");
    ASSERT_EQ(list.trails().size(), 1u);
    EXPECT_EQ(list.trails()[0]->gameObject().name(), "Trail");
}

// The measured run's field: N boxes in a handful of batches, all ahead of the camera.
TEST(BoxFieldTest, TwentyThousandBoxesInFourBatchesAheadOfTheCamera) {
    engine::Engine engine;
    auto& eye = engine.createObject("Eye");
    eye.transform().localPosition = glm::vec3(3, 4, -2);
    // The camera is tilted and turned, so a field laid out along a fixed world axis, or along the
    // tilted view, would fail the checks below.
    eye.transform().setLocalEulerAngles(glm::vec3(10, 30, 0));
    eye.addComponent<engine::Camera>();
    engine.step();
    window::addBoxField(engine, 20000);
    engine.step();
    window::DrawList list;
    list.collect(engine);
    EXPECT_EQ(list.meshCount(), 20000u);
    ASSERT_EQ(list.batches().size(), 4u);
    // glm::vec3 has no less-than operator, so the set is given one that compares x, then y, then
    // z. Only exactly equal positions count as the same place.
    std::set<glm::vec3, bool (*)(const glm::vec3&, const glm::vec3&)> places(
        [](const glm::vec3& a, const glm::vec3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        });
    glm::vec3 ahead = eye.transform().forward();
    // Flattened before normalising, so that the dot product below is a true distance along the
    // ground. The other way round it would be shortened by the camera's tilt.
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    for (const auto* batch : list.batches()) {
        EXPECT_EQ(batch->shape, Shape::Box);
        EXPECT_EQ(batch->transforms.size(), 5000u);
        for (const glm::mat4& m : batch->transforms) {
            // glm stores matrices by column, and the fourth column is the translation.
            const glm::vec3 at(m[3]);
            places.insert(at);
            // Measured from the point on the ground below the camera. The box's own height does
            // not matter, because ahead has no y.
            ASSERT_GT(glm::dot(at - glm::vec3(3, 0, -2), ahead), 5.0f);
            ASSERT_NEAR(at.y, 0.5f, 1e-4f); // standing on the ground
        }
    }
    EXPECT_EQ(places.size(), 20000u); // no two in one place
}

} // namespace
