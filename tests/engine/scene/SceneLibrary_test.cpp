/*
 * Loads scenes from files in a temporary folder through a SceneLibrary and checks the live objects
 * the engine makes of them: hierarchy, field values, references, event bindings and lifetime
 * across loads. A fixture copies the test data into the folder and hands the library to the engine
 * as its scene source, so a load goes from engine to library to files. Later tests rewrite or
 * delete files between loads to tell apart what is read from disk and what the library has kept.
 * Expected values mirror the copied data, so the two must change together.
 */
#include "engine/scene/SceneLibrary.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/scene/TempScenes.h"
#include "engine/scene/TestComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fixtures/Probe.h"

#include <gtest/gtest.h>

using scenetest::TestCallRecorder;
using scenetest::TestFieldHolder;

namespace {

class SceneLibraryTest : public ::testing::Test {
protected:
    SceneLibraryTest() {
        scenes.copyFrom(IRONSHIFT_TEST_DATA "/scenes");
        engine.setSceneSource(&library);
    }

    // Gives null both for a missing object and for an object without a T, so a failed assertion on
    // the result does not say which of the two it was.
    template <class T> T* at(const std::string& path) {
        engine::GameObject* object = engine.find(path);
        return object ? object->getComponent<T>() : nullptr;
    }

    // Declaration order matters here: the library takes its root from the folder object, and the
    // engine holds a pointer to the library. Destruction runs backwards, so the engine goes first
    // and the folder is removed last.
    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
};

TEST_F(SceneLibraryTest, BuildsObjectsWithPoseAndFieldsOfEveryKind) {
    ASSERT_TRUE(engine.loadScene("Level"));
    std::vector<std::string> roots;
    for (const auto& root : engine.activeScene().roots())
        roots.emplace_back(root->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"HUD", "TurretA", "Controller"}));

    engine::GameObject* controller = engine.find("Controller");
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->activeSelf());
    EXPECT_EQ(controller->tag(), "Boss");
    EXPECT_EQ(controller->transform().localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(controller->transform().localScale, glm::vec3(2, 2, 2));
    // The rotation is checked by what it does to a vector, since a quaternion and its negation are
    // the same turn. The tolerance absorbs rounding in the trigonometry.
    const glm::vec3 forward = controller->transform().localRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f); // yaw 90 turns +z to +x

    auto* holder = controller->getComponent<TestFieldHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->count, 7);
    EXPECT_FLOAT_EQ(holder->speed, 1.5f);
    EXPECT_EQ(holder->label, "hi");
    EXPECT_EQ(holder->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(holder->tint, glm::vec4(1, 0, 0, 1)); // three channels: opaque
    EXPECT_EQ(holder->mode, TestFieldHolder::Mode::C);
    EXPECT_EQ(holder->target.get(), engine.find("HUD/Canvas/Fire"));
    EXPECT_EQ(holder->image.get(), at<engine::Image>("HUD/Canvas/Bar"));
    ASSERT_TRUE(holder->spawn);
    EXPECT_EQ(holder->spawn.data->name, "Shell"); // defined in an included file
    // The empty middle entry keeps its slot, so the list has three elements and the barrel stays
    // at index 2 instead of sliding to 1.
    ASSERT_EQ(holder->targets.size(), 3u);
    EXPECT_EQ(holder->targets[0].get(), engine.find("HUD"));
    EXPECT_FALSE(holder->targets[1]);
    EXPECT_EQ(holder->targets[2].get(), engine.find("TurretA/Barrel"));
    EXPECT_EQ(holder->counts, (std::vector<int>{1, 2, 3}));

    auto* recorder = controller->getComponent<TestCallRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->enabled());
}

TEST_F(SceneLibraryTest, IncludedObjectsSitWhereTheIncludeIs) {
    ASSERT_TRUE(engine.loadScene("Level"));
    engine::GameObject* canvas = engine.find("HUD/Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<std::string> children;
    for (const auto& child : canvas->children())
        children.emplace_back(child->name());
    // Vectors compare element by element, so this checks the order of the siblings as well as
    // their presence. An included child put at the end of the list would fail if its include stood
    // earlier.
    EXPECT_EQ(children, (std::vector<std::string>{"Fire", "Bar", "Volume", "Label"}));

    auto* label = at<engine::Text>("HUD/Canvas/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Score");
    auto* bar = at<engine::Image>("HUD/Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->color, glm::vec4(0.5f, 0.5f, 0.5f, 0.8f));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f); // the scene's 2.0, clamped
    auto* fire = at<engine::Button>("HUD/Canvas/Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->rect, glm::vec4(10, 20, 100, 50));
}

TEST_F(SceneLibraryTest, TemplateCopyInTheSceneReferencesItsOwnObjects) {
    ASSERT_TRUE(engine.loadScene("Level"));
    engine::GameObject* turret = engine.find("TurretA");
    engine::GameObject* barrel = engine.find("TurretA/Barrel");
    ASSERT_NE(turret, nullptr);
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(turret->tag(), "Enemy");
    EXPECT_EQ(turret->transform().localPosition, glm::vec3(5, 0, 0));
    EXPECT_EQ(barrel->transform().localPosition, glm::vec3(0, 1, 0));

    auto* holder = turret->getComponent<TestFieldHolder>();
    ASSERT_NE(holder, nullptr);
    // Compared by address with the barrel found under TurretA, so a reference to some other object
    // that is also called Barrel would fail.
    EXPECT_EQ(holder->target.get(), barrel);
    EXPECT_EQ(holder->targetAtCreate, barrel); // fields are set before any hook runs
    EXPECT_EQ(holder->image.get(), barrel->getComponent<engine::Image>());
    EXPECT_FLOAT_EQ(holder->image->fillAmount(), 0.5f);
    ASSERT_EQ(holder->spawns.size(), 2u);
    EXPECT_EQ(holder->spawns[0].data->name, "Turret");
    EXPECT_FALSE(holder->spawns[1]);
}

TEST_F(SceneLibraryTest, BindingsCallTheBoundOperationsInOrder) {
    ASSERT_TRUE(engine.loadScene("Level"));
    auto* holder = at<TestFieldHolder>("Controller");
    auto* recorder = at<TestCallRecorder>("Controller");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(recorder, nullptr);
    // The first test shows that Controller is inactive and its recorder disabled in this scene.
    // The operations still run, so invoking an event does not depend on the target being active.
    holder->onHit.invoke();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"count 4", "say go", "ping"}));

    auto* bar = at<engine::Image>("HUD/Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    // The bar starts at 1.0, so 0.25 afterwards can only come from the argument stored in the
    // click binding.
    ASSERT_TRUE(at<engine::Button>("HUD/Canvas/Fire")->click());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
    // A binding that leaves its argument out gets the slider's value.
    at<engine::Slider>("HUD/Canvas/Volume")->setValue(0.7f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.7f);
}

TEST_F(SceneLibraryTest, ReloadBuildsFreshObjectsWithoutReadingFilesAgain) {
    ASSERT_TRUE(engine.loadScene("Level"));
    auto* bar = at<engine::Image>("HUD/Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    bar->setFillAmount(0.1f);
    // The load below destroys the bar, which leaves the raw pointer dangling. The Ref notices the
    // destruction and turns false, so it is the one to test afterwards.
    engine::Ref<engine::Image> old(bar);

    scenes.clear();
    std::string error;
    // A second library is needed for this check, because the fixture's own has already prepared
    // Level and could answer without the disk.
    ASSERT_FALSE(engine::SceneLibrary(scenes.root()).prepare("Level", error)); // really gone

    ASSERT_TRUE(engine.loadScene("Level"));
    EXPECT_FALSE(old);
    auto* fresh = at<engine::Image>("HUD/Canvas/Bar");
    ASSERT_NE(fresh, nullptr);
    // The 0.1 set on the old bar is gone: the new one starts again from the scene's value, clamped
    // to 1.0.
    EXPECT_FLOAT_EQ(fresh->fillAmount(), 1.0f);
    EXPECT_EQ(at<TestFieldHolder>("TurretA")->target.get(), engine.find("TurretA/Barrel"));
}

TEST_F(SceneLibraryTest, FailedPrepareIsNotKeptSoAFixedFileLoads) {
    // No component type is registered as Nope, so preparing this scene fails. The second write
    // replaces the file under the same name, and a remembered failure would make the load after it
    // fail too.
    scenes.write("Late.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    std::string error;
    EXPECT_FALSE(library.prepare("Late", error));
    scenes.write("Late.json", R"({"objects": [{"name": "A"}]})");
    ASSERT_TRUE(engine.loadScene("Late"));
    EXPECT_NE(engine.find("A"), nullptr);
}

TEST_F(SceneLibraryTest, AsyncLoadTakesEffectAtTheEndOfTheNextFrame) {
    scenes.write("Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    ASSERT_TRUE(engine.loadScene("Menu"));
    std::vector<std::string> journal;
    auto& probe = engine.find("MenuRoot")->addComponent<fixtures::Probe>("p", journal);
    bool requested = false;
    probe.onFrameDo = [&] {
        // std::exchange returns the old value, so the first frame sees false and requests the
        // load, and later frames see true and do nothing.
        if (!std::exchange(requested, true))
            engine.loadSceneAsync("Level");
    };

    // The request made inside this frame stays pending when the frame ends, so Menu is still
    // active. The swap comes with the second step.
    engine.step(); // requested here
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_TRUE(engine.loadPending());
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(engine.find("MenuRoot"), nullptr);
    EXPECT_NE(engine.find("HUD/Canvas/Fire"), nullptr);
}

TEST_F(SceneLibraryTest, ObjectsKeptAcrossLoadsSurviveAReload) {
    ASSERT_TRUE(engine.loadScene("Level"));
    engine::GameObject* hud = engine.find("HUD");
    ASSERT_NE(hud, nullptr);
    // Keeping the HUD moves it to the kept scene. The reload then builds another HUD in the active
    // scene, and two objects answer to the same name.
    engine.keepAcrossLoads(*hud);
    engine::Ref<engine::GameObject> kept(hud);

    ASSERT_TRUE(engine.loadScene("Level"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(&kept->scene(), &engine.keptScene());
    EXPECT_TRUE(kept->activeInHierarchy());
    engine::GameObject* rebuilt = engine.find("HUD"); // the active scene's comes first
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, kept.get());
    // The kept copy's bindings still reach its own objects.
    auto* keptBar = kept->find("Canvas/Bar")->getComponent<engine::Image>();
    ASSERT_TRUE(kept->find("Canvas/Fire")->getComponent<engine::Button>()->click());
    // Had the binding looked its target up by path at click time, it would have found the rebuilt
    // bar first. Checking both bars shows that the click changed the kept one and left the other
    // at 1.0.
    EXPECT_FLOAT_EQ(keptBar->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(at<engine::Image>("HUD/Canvas/Bar")->fillAmount(), 1.0f);
}

} // namespace
