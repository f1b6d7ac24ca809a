/*
 * Checks copying a template from a scene file into a running engine. The fixture copies the test
 * scenes to a temporary place, gives the engine a library over them and loads Level, so copies are
 * made beside the objects already in that scene. The tests then follow a copy's inner references,
 * its pose, its activation and its independence from the library.
 */
#include "engine/scene/Instantiate.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "engine/scene/TestComponents.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <memory>

using scenetest::TestCallRecorder;
using scenetest::TestFieldHolder;

namespace {

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        // The files must be in place before loadScene asks the library for Level.
        scenes.copyFrom(IRONSHIFT_TEST_DATA "/scenes");
        engine.setSceneSource(library.get());
        EXPECT_TRUE(engine.loadScene("Level"));
    }

    engine::TemplateRef turret() const { return library->findTemplate("Level", "Turret"); }

    // The order of these members matters: the library is built from scenes.root(), and the engine
    // is given a plain pointer to the library, so it is declared last and destroyed first.
    scenetest::TempScenes scenes;
    std::unique_ptr<engine::SceneLibrary> library =
        std::make_unique<engine::SceneLibrary>(scenes.root());
    engine::Engine engine;
};

TEST_F(InstantiateTest, ReferencesInsideEachCopyPointIntoThatCopy) {
    ASSERT_TRUE(turret());
    // Two copies, so a reference into the template or into the other copy is caught.
    engine::GameObject& a = engine::instantiate(engine, turret(), nullptr, {1, 0, 0}, {});
    engine::GameObject& b = engine::instantiate(engine, turret(), nullptr, {2, 0, 0}, {});

    for (engine::GameObject* copy : {&a, &b}) {
        engine::GameObject* barrel = copy->find("Barrel");
        ASSERT_NE(barrel, nullptr);
        auto* holder = copy->getComponent<TestFieldHolder>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->target.get(), barrel);
        EXPECT_EQ(holder->targetAtCreate, barrel); // complete before it was activated
        EXPECT_EQ(holder->image.get(), barrel->getComponent<engine::Image>());
        EXPECT_TRUE(copy->activeInHierarchy());
    }
    EXPECT_EQ(&a.scene(), &engine.activeScene());
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 3u); // TurretA and the two copies
}

TEST_F(InstantiateTest, RootTakesTheWorldPoseUnderItsParent) {
    engine::GameObject& parent = engine.createObject("Rack");
    parent.transform().localPosition = {10, 0, 0};
    const glm::quat yaw = engine::quatFromEuler({0, 90, 0});

    // The position given is in world space: 12 under a parent at 10 must be stored as a local 2.
    // The barrel comes out 1 above the root, on the yaw axis, so the turn does not move it
    // sideways.
    engine::GameObject& copy = engine::instantiate(engine, turret(), &parent, {12, 0, 0}, yaw);
    EXPECT_EQ(copy.parent(), &parent);
    const glm::vec3 local = copy.transform().localPosition;
    EXPECT_NEAR(local.x, 2.0f, 1e-5f);
    EXPECT_NEAR(local.y, 0.0f, 1e-5f);
    const glm::vec3 barrel = copy.find("Barrel")->transform().position();
    EXPECT_NEAR(barrel.x, 12.0f, 1e-5f);
    EXPECT_NEAR(barrel.y, 1.0f, 1e-5f);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(copy.transform().rotation(), yaw), 1.0f, 1e-5f);
}

TEST_F(InstantiateTest, InactiveTemplateRootStaysInactiveUntilActivated) {
    // The counter is static and keeps counting across tests, so differences are checked and not
    // totals.
    const int created = TestCallRecorder::created;
    engine::GameObject& copy =
        engine::instantiate(engine, library->findTemplate("Level", "Dormant"));
    EXPECT_FALSE(copy.activeSelf());
    // Creation callbacks wait for the first activation; copying alone must not run them.
    EXPECT_EQ(TestCallRecorder::created, created);
    copy.setActive(true);
    EXPECT_EQ(TestCallRecorder::created, created + 1);
}

TEST_F(InstantiateTest, TemplatesOutliveTheLibraryThatReadThem) {
    const engine::TemplateRef held = turret();
    // The held reference must keep the template alive by itself. The engine still has its plain
    // pointer to the library, so no scene may be loaded after this.
    library.reset();
    engine::GameObject& copy = engine::instantiate(engine, held);
    auto* holder = copy.getComponent<TestFieldHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->spawns[0]); // the template names itself
    // The template reached through a copy must be complete too, with references that again resolve
    // inside the new copy.
    engine::GameObject& again = engine::instantiate(engine, holder->spawns[0]);
    EXPECT_EQ(again.getComponent<TestFieldHolder>()->target.get(), again.find("Barrel"));
}

TEST_F(InstantiateTest, EmptyTemplateGivesAnEmptyObjectAndALogLine) {
    // An empty reference still returns a usable object, so callers need no null check; the log
    // line is the sign that something was wrong.
    engine::GameObject& copy = engine::instantiate(engine, engine::TemplateRef{});
    EXPECT_TRUE(copy.components().empty());
    EXPECT_TRUE(engine.log().contains("instantiate: empty template reference"));
}

} // namespace
