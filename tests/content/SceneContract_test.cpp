/*
 * Loads each listed scene and looks in its object tree for things the game reaches only while
 * running: clips, animators, materials and button labels. Most tests gather components with all(),
 * follow their references to the object in question and hand it to expectClips or expectAnimator,
 * which report what is absent. A scene without a heist, trio or person-hit handler passes those
 * loops with nothing to check, but one without a GamePlayManager fails.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fixtures/ContentGame.h"
#include "levels/HiestHandler.h"
#include "levels/PersonHitHandler.h"
#include "levels/TriosLevelHandler.h"
#include "platform/character/ThirdPersonController.h"
#include "player/GamePlayManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The clips and animator parameters the game's code sets, each on the object the code reaches,
// looked up in every scene that ships with the game. The loader already refuses a binding to an
// operation or a component that is not there; what it cannot see is a clip name or an animator
// the code only reaches at run time, so a missing one would only show as a silent scene.
//
// An animator takes any bool parameter, so for parameters the check is that the animator they
// go to is there.
class SceneContract : public fixtures::ContentGame,
                      public ::testing::WithParamInterface<const char*> {
protected:
    // PlayLevel is static and could still hold a value from an earlier test, so it is set before
    // the scene loads.
    void SetUp() override {
        GameConstants::PlayLevel = false;
        ASSERT_TRUE(engine.loadScene(GetParam())) << GetParam();
    }

    // Visits a parent before its children and does not ask whether an object is active, so parts
    // that are switched off are checked too.
    void forEachObject(const std::function<void(engine::GameObject&)>& visit) {
        // The walk calls itself by name, which a lambda held in an auto variable could not do
        // here.
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
            visit(object);
            for (const auto& child : object.children())
                walk(*child);
        };
        for (const auto& root : engine.activeScene().roots())
            walk(*root);
    }
    // The pointers belong to the scene's objects and hold only while that scene is loaded. An
    // object with two components of the type gives two entries.
    template <class T> std::vector<T*> all() {
        std::vector<T*> found;
        forEachObject([&](engine::GameObject& object) {
            for (T* component : object.getComponents<T>())
                found.push_back(component);
        });
        return found;
    }

    // A null object or an index past the end gives null, which clipsOf passes on. Calls can
    // therefore be nested, and a break anywhere in the chain is reported once, by the expect
    // function at its end.
    static engine::GameObject* childOf(engine::GameObject* object, std::size_t index) {
        if (!object || index >= object->children().size())
            return nullptr;
        return object->children()[index].get();
    }
    static engine::ClipPlayer* clipsOf(engine::GameObject* object) {
        return object ? object->getComponent<engine::ClipPlayer>() : nullptr;
    }

    void expectClips(engine::ClipPlayer* player, const std::vector<std::string>& clips,
                     const std::string& what) {
        // ASSERT_NE leaves only this helper; the calling test goes on to its next check, so one
        // run can list several gaps.
        ASSERT_NE(player, nullptr) << what << ": no clip player";
        for (const auto& clip : clips) {
            bool has = false;
            for (const auto& name : player->clips)
                has = has || name == clip;
            EXPECT_TRUE(has) << what << " (" << player->gameObject().path() << "): no clip \""
                             << clip << "\"";
        }
    }
    void expectAnimator(engine::GameObject* object, const std::vector<std::string>& parameters,
                        const std::string& what) {
        // Both messages below use this text, so it is built before the null check. For PickUp and
        // Stumble it would read "PickUp" "Stumble", with a space in front of each.
        std::string names;
        for (const auto& p : parameters)
            names += " \"" + p + "\"";
        ASSERT_NE(object, nullptr) << what << ": no object for" << names;
        EXPECT_NE(object->getComponent<engine::Animator>(), nullptr)
            << what << " (" << object->path() << "): no animator for" << names;
    }
};

TEST_P(SceneContract, ThePlayersGunsConversionModelsAndRobotHaveWhatTheCodeSets) {
    const auto controllers = all<GamePlayManager>();
    // Without this check a scene with no controller would skip the loop and pass.
    ASSERT_FALSE(controllers.empty()) << "no gameplay controller";
    for (GamePlayManager* gm : controllers) {
        expectClips(gm->Gun.get(), {"gun_open", "gun_close"}, "GamePlayManager.Gun");
        expectClips(gm->Gun1.get(), {"gun_open", "gun_close"}, "GamePlayManager.Gun1");
        expectAnimator(childOf(gm->transferRobo.get(), 0), {"IsForward", "IsReverse"},
                       "first child of GamePlayManager.transferRobo");
        expectAnimator(childOf(gm->convertedcar.get(), 0), {"IsForward", "IsRevesre"},
                       "first child of GamePlayManager.convertedcar");
        engine::GameObject* robot = gm->myPlayer.get();
        ASSERT_NE(robot, nullptr) << "GamePlayManager.myPlayer";
        auto* controller = robot->getComponent<ThirdPersonController>();
        ASSERT_NE(controller, nullptr) << robot->path() << ": no character controller";
        // The animator reference may be empty. Passing null on then gives a readable failure where
        // taking its object would crash.
        engine::Animator* animator = controller->animator.get();
        expectAnimator(animator ? &animator->gameObject() : nullptr, {"PickUp"},
                       "ThirdPersonController.animator");
    }
}

TEST_P(SceneContract, ScriptedScenesHaveTheClipsAndAnimatorsTheyPlay) {
    for (HiestHandler* heist : all<HiestHandler>())
        if (heist->isDualLevel)
            expectClips(heist->OfficerToDie.get(), {"GotShot"},
                        heist->gameObject().path() + ": HiestHandler.OfficerToDie");
    for (TriosLevelHandler* trios : all<TriosLevelHandler>()) {
        const std::string at = trios->gameObject().path() + ": TriosLevelHandler.";
        expectClips(clipsOf(childOf(trios->dummyCivilians.get(), 0)), {"GotShot"},
                    at + "dummyCivilians[0]");
        // Two criminals are expected. If the group has just one child, index 1 gives null and the
        // failure names dummyCriminals[1].
        for (std::size_t i = 0; i < 2; ++i)
            expectClips(clipsOf(childOf(trios->dummyCriminals.get(), i)), {"run"},
                        at + "dummyCriminals[" + std::to_string(i) + "]");
    }
    for (PersonHitHandler* hit : all<PersonHitHandler>())
        expectAnimator(hit->walkingPerson.get(), {"Stumble"},
                       hit->gameObject().path() + ": PersonHitHandler.walkingPerson");
}

// The chosen robot shows in its colour and skins only if the robot's own meshes wear the
// materials the controller changes.
TEST_P(SceneContract, TheRobotWearsTheMaterialsTheChosenRobotChanges) {
    for (GamePlayManager* gm : all<GamePlayManager>()) {
        engine::GameObject* robot = gm->myPlayer.get();
        ASSERT_NE(robot, nullptr);
        // Gathers the material of every mesh on the robot and below it. The comparison is by
        // address, so a mesh wearing an equal copy of a material does not count: a change made
        // through the controller would not reach it.
        std::vector<const engine::Material*> worn;
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
            for (auto* mesh : object.getComponents<engine::MeshRenderer>())
                worn.push_back(mesh->material.get());
            for (const auto& child : object.children())
                walk(*child);
        };
        walk(*robot);
        const std::pair<const char*, engine::Material*> changed[] = {
            {"carMaterial", gm->carMaterial.get()},
            {"robotBody", gm->robotBody.get()},
            {"robotHat", gm->robotHat.get()}};
        for (const auto& [field, material] : changed) {
            // Null is ruled out first, because a mesh without a material adds a null to the list
            // and an empty field would then seem to be worn.
            ASSERT_NE(material, nullptr) << "GamePlayManager." << field;
            EXPECT_NE(std::find(worn.begin(), worn.end(), material), worn.end())
                << robot->path() << " wears no mesh in GamePlayManager." << field;
        }
    }
}

// A control with no words on it leaves the player guessing what it does.
TEST_P(SceneContract, EveryHudControlSaysWhatItDoes) {
    engine::GameObject* hud = engine.find("HUD");
    ASSERT_NE(hud, nullptr);
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
        // The label has to sit on the button's own object; a text on a child does not count.
        // Missing and empty labels fail alike, and the walk goes on to find further ones.
        if (object.getComponent<engine::Button>()) {
            auto* label = object.getComponent<engine::Text>();
            EXPECT_TRUE(label && !label->text.empty()) << object.path() << ": no label";
        }
        for (const auto& child : object.children())
            walk(*child);
    };
    walk(*hud);
}

// Each of the four tests runs once for each of the six scenes, 24 in all. A scene added here needs
// a HUD and a GamePlayManager with its guns, robot, converted car and three materials set.
INSTANTIATE_TEST_SUITE_P(ShippedScenes, SceneContract,
                         ::testing::Values("GamePlay", "Sandbox", "MissionScenarios",
                                           "MissionBattle", "MissionTutorial", "MissionTraffic"));

} // namespace
