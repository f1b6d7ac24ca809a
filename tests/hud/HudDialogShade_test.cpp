// The HUD's dialogs on the game's own HUD: each lays a shade over the whole screen that takes
// every pointer meant for a control under it.
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiElement.h"
#include "fixtures/ContentGame.h"
#include "hud/HudScene.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/TouchPad.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class HudDialogShadeTest : public fixtures::ContentGame {
protected:
    // Sandbox level 1 past its objective, with the robot's controls up.
    void playLevel() {
        playSandboxKillLevel();
        if (HasFatalFailure())
            return;
        for (const char* control :
             {"HUD/RobotCanvas/Fire", "HUD/Pause", "HUD/Joystick", "HUD/TouchPad"})
            ASSERT_TRUE(active(control)) << control;
    }
    engine::UiElement* hit(glm::vec2 point) { return router.hit(point); }
    static bool insideOf(const engine::GameObject& object, const engine::GameObject& root) {
        for (const engine::GameObject* at = &object; at; at = at->parent())
            if (at == &root)
                return true;
        return false;
    }
    // A finger down, dragged and lifted at `point`, inside frames as the runner's touches are.
    void tap(glm::vec2 point) {
        const glm::vec2 moved = point + glm::vec2(40.0f, 0.0f);
        for (auto step : {0, 1, 2}) {
            const auto hook = engine.addInputHook([&] {
                if (step == 0)
                    router.down(0, point);
                else if (step == 1)
                    router.move(0, moved);
                else
                    router.up(0, moved);
            });
            engine.step(1.0 / 60.0);
            engine.removeInputHook(hook);
        }
    }
    engine::PointerRouter router{engine};
};

struct Control {
    const char* path;
    glm::vec2 point;
};
const std::vector<Control> kControls = {
    {"HUD/RobotCanvas/Fire", {1760, 900}},
    {"HUD/RobotCanvas/Rocket", {1520, 970}},
    {"HUD/Pause", {1846, 74}},
    {"HUD/Joystick", {595, 855}},
    {"HUD/TouchPad", {1275, 620}},
};
const std::vector<const char*> kDialogs = {"HUD/ObjectiveDialogue", "HUD/PauseDialogue",
                                           "HUD/Revive", "HUD/LevelComplete", "HUD/LevelFail"};

TEST_F(HudDialogShadeTest, EveryDialogsShadeTakesThePointersOfTheControlsUnderIt) {
    playLevel();
    auto* joystick = engine.find("HUD/Joystick")->getComponent<OnScreenJoystick>();
    auto* pad = engine.find("HUD/TouchPad")->getComponent<TouchPad>();
    for (const Control& control : kControls) {
        auto* element = hit(control.point);
        ASSERT_NE(element, nullptr) << control.path;
        EXPECT_EQ(element->gameObject().path(), control.path) << "open, the control takes it";
    }

    for (const char* path : kDialogs) {
        engine::GameObject* dialog = engine.find(path);
        ASSERT_NE(dialog, nullptr) << path;
        dialog->setActive(true);
        hudtest::Recorder<bool> fire(GpUiManager::OnFirePressed);
        hudtest::Recorder<> rocket(GpUiManager::OnRocketFirePressed);
        for (const Control& control : kControls) {
            auto* element = hit(control.point);
            ASSERT_NE(element, nullptr) << path << " over " << control.path;
            // The dialog's own controls may lie over a HUD control; anything else is the shade.
            EXPECT_TRUE(insideOf(element->gameObject(), *dialog))
                << path << " over " << control.path << ": " << element->gameObject().path();
            if (&element->gameObject() != dialog)
                continue;
            EXPECT_TRUE(element->blocksPointer);
            tap(control.point);
            EXPECT_FALSE(joystick->held()) << path << " over " << control.path;
            EXPECT_FALSE(pad->held()) << path << " over " << control.path;
        }
        EXPECT_EQ(fire.count(), 0) << path;
        EXPECT_EQ(rocket.count(), 0) << path;
        if (std::string(path) != "HUD/PauseDialogue") {
            EXPECT_FALSE(active("HUD/PauseDialogue")) << "the pause control under " << path;
        }
        // The shade covers the whole reference screen, corners included.
        for (glm::vec2 corner :
             {glm::vec2(1, 1), glm::vec2(1918, 1), glm::vec2(1, 1078), glm::vec2(1918, 1078)})
            EXPECT_EQ(hit(corner) ? &hit(corner)->gameObject() : nullptr, dialog) << path;
        dialog->setActive(false);
    }
}

// What the dialogs hide is the level's enemies and the pause control, never the player's form:
// a form tagged (or parented) so that the search meets it would vanish behind every dialog.
TEST_F(HudDialogShadeTest, DialogsHideTheEnemiesAndThePauseControlButNotThePlayersForm) {
    struct Case {
        int level;
        const char* form;
    };
    for (const Case& c : {Case{2, "Character/Form1/GroundCar"}, Case{3, "Character/Form4"}}) {
        GameConstants::currentLevel = c.level;
        GameConstants::PlayLevel = true;
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        ASSERT_TRUE(engine.loadScene("GamePlay"));
        for (int frame = 0; frame < 30 * 60 && !active("HUD/ObjectiveDialogue"); ++frame)
            engine.step(1.0 / 60.0);
        ASSERT_TRUE(active("HUD/ObjectiveDialogue")) << c.level;
        click("HUD/ObjectiveDialogue/Ok");
        seconds(1.0);
        ASSERT_TRUE(active(c.form)) << c.level;
        GpUiManager* hud = GpUiManager::instance;
        ASSERT_NE(hud, nullptr);
        hud->ShowPauseDialogue();
        EXPECT_TRUE(active(c.form)) << c.level << " paused";
        EXPECT_FALSE(active("HUD/Pause"));
        for (const auto& hidden : hud->gos)
            EXPECT_EQ(hidden.get()->tag(), "Enemy");
        engine.time().scale = 1.0;
        hud->ShowLevelFailDialogue();
        seconds(0.1);
        EXPECT_TRUE(active("HUD/LevelFail")) << c.level;
        EXPECT_TRUE(active(c.form)) << c.level << " failed";
    }
}

} // namespace
