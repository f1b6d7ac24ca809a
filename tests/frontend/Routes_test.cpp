#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "fixtures/ContentGame.h"
#include "hud/GpUiManager.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/npc/NpcAttack.h"
#include "player/GamePlayManager.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The real content scenes with their gameplay controller, and the SDK stand-ins.
class RoutesTest : public fixtures::ContentGame {
protected:
    void SetUp() override { setFlags(false, false, false, 0); }

    static void setFlags(bool takeToSs, bool playLevel, bool takeToMm, int level) {
        GameConstants::TakeToSs = takeToSs;
        GameConstants::PlayLevel = playLevel;
        GameConstants::takeToMm = takeToMm;
        GameConstants::currentLevel = level;
        GameConstants::isWatchVideoLevel = false;
    }
    std::string opened() {
        if (active("MainMenu"))
            return "main menu";
        if (active("LevelSelection"))
            return "level selection";
        if (active("LevelHandler") && active("HUD"))
            return "level " + std::to_string(GameConstants::currentLevel);
        return "nothing";
    }
    // The gameplay controller of the scene that is up, if the route activated it.
    GamePlayManager* sceneController() {
        auto* object = engine.find("GamePlayManager");
        auto* controller = object ? object->getComponent<GamePlayManager>() : nullptr;
        return controller && controller->isActiveAndEnabled() ? controller : nullptr;
    }
    // Clicks a control and tells whether a reload of the scene followed.
    bool clickReloads(const std::string& path) {
        engine.createObject("BeforeTheClick");
        click(path);
        return engine.find("BeforeTheClick") == nullptr;
    }
    // Plays the current level up to its objective, accepts it, and completes the level.
    void completeLevel() {
        seconds(10.1);
        ASSERT_TRUE(active("HUD/ObjectiveDialogue"));
        click("HUD/ObjectiveDialogue/Ok");
        GpUiManager::instance->ShowLevelCompleteDialogue();
        engine.step(1.0 / 60.0);
        ASSERT_TRUE(active("HUD/LevelComplete"));
    }
};

TEST_F(RoutesTest, FirstStartGoesFromTheSplashToTheMainMenuWithTheConsentDialog) {
    ASSERT_TRUE(engine.loadScene("Splash"));
    seconds(0.5);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
    EXPECT_EQ(opened(), "main menu");
    EXPECT_TRUE(active("Consent/Dialog"));
    EXPECT_FALSE(GameConstants::PlayLevel || GameConstants::TakeToSs || GameConstants::takeToMm);
}

struct RouteCase {
    bool takeToSs, playLevel, takeToMm;
    int level;
    const char* opens;
    int characterChild; // -1: no form shown
};

class RouterDecision : public RoutesTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouterDecision, OpensTheScreenTheFlagsAskFor) {
    const auto c = GetParam();
    setFlags(c.takeToSs, c.playLevel, c.takeToMm, c.level);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    EXPECT_EQ(opened(), c.opens);
    // The main menu route leaves PlayLevel as it was; the other two clear it.
    EXPECT_EQ(GameConstants::PlayLevel, c.playLevel && std::string(c.opens) == "main menu");
    EXPECT_FALSE(GameConstants::TakeToSs);
    EXPECT_FALSE(GameConstants::takeToMm);
    for (int child = 0; child < 5; ++child)
        EXPECT_EQ(active("Character/Form" + std::to_string(child)), child == c.characterChild)
            << "form " << child;
}

INSTANTIATE_TEST_SUITE_P(Flags, RouterDecision,
                         ::testing::Values(RouteCase{false, false, false, 3, "main menu", -1},
                                           RouteCase{true, true, false, 3, "level selection", -1},
                                           RouteCase{true, false, true, 3, "level selection", -1},
                                           RouteCase{false, true, true, 3, "main menu", -1},
                                           RouteCase{false, true, false, 0, "level 0", 1},
                                           RouteCase{false, true, false, 9, "level 9", 1},
                                           RouteCase{false, true, false, 1, "level 1", 4},
                                           RouteCase{false, true, false, 14, "level 14", 4}));

// The main menu's own controls: Play opens the cards without a reload; the settings and about
// dialogs' Back reload into a new main menu.
TEST_F(RoutesTest, MainMenuPlayOpensTheCardsAndDialogBacksReloadIntoTheMenu) {
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    ASSERT_EQ(opened(), "main menu");
    for (const char* dialog : {"Settings", "About"}) {
        click(std::string("MainMenu/") + dialog);
        const std::string back =
            std::string("MainMenu/") + (dialog[0] == 'S' ? "SettingsDialogue" : "AboutUsDialogue");
        EXPECT_TRUE(clickReloads(back + "/Back")) << dialog;
        EXPECT_EQ(opened(), "main menu") << dialog;
        EXPECT_FALSE(active(back)) << dialog;
    }
    EXPECT_FALSE(clickReloads("MainMenu/Play"));
    EXPECT_EQ(opened(), "level selection");
}

// An open card leads to the robot selection; its Back returns to the cards without a reload, and
// its Select reloads into the card's level with the robot shown.
TEST_F(RoutesTest, RobotSelectionBackReturnsToTheCardsAndSelectOpensTheLevel) {
    engine.prefs().setInt(MySaveKeys::LevelsUnlocked, 7);
    engine.prefs().setInt(MySaveKeys::RobotSelectionFirstTime, 1);
    engine.prefs().setInt(MySaveKeys::robot2, 1);
    setFlags(true, false, false, 0);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    ASSERT_EQ(opened(), "level selection");
    click("LevelSelection/SimpleLevels/Cards/Card7");
    EXPECT_TRUE(active("RobotSelection"));
    EXPECT_FALSE(clickReloads("RobotSelection/Back"));
    EXPECT_EQ(opened(), "level selection");
    EXPECT_FALSE(GameConstants::PlayLevel);

    click("LevelSelection/SimpleLevels/Cards/Card7");
    click("RobotSelection/RightArrow");
    click("RobotSelection/RightArrow");
    EXPECT_TRUE(clickReloads("RobotSelection/Select"));
    EXPECT_EQ(opened(), "level 7");
    EXPECT_EQ(GameConstants::currentRobot, 2);
}

// Opened with the flags the level-complete Next leaves; the route clears them, so back opens the
// main menu.
TEST_F(RoutesTest, LevelSelectionBackReloadsIntoTheMainMenu) {
    setFlags(true, true, false, 5);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    ASSERT_EQ(opened(), "level selection");
    EXPECT_TRUE(clickReloads("LevelSelection/Back"));
    EXPECT_EQ(opened(), "main menu");
}

TEST_F(RoutesTest, CutsceneLevelsSwitchTheControlsTwelveSecondsIn) {
    setFlags(false, true, false, 1);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    seconds(11.9);
    EXPECT_FALSE(active("HUD/RobotCanvas"));
    seconds(0.2);
    EXPECT_TRUE(active("HUD/RobotCanvas"));
    EXPECT_TRUE(active("HUD/ConvertToJet"));
    EXPECT_FALSE(active("HUD/JetCanvas"));
}

struct NextCase {
    int level;
    bool watchVideo;
    const char* opens;
    int levelAfter;
};

class NextRoute : public RoutesTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextRoute, NextFromTheLevelCompleteDialogOpensTheRightScreen) {
    const auto c = GetParam();
    setFlags(false, true, false, c.level);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    GameConstants::isWatchVideoLevel = c.watchVideo;
    completeLevel();
    EXPECT_TRUE(clickReloads("HUD/LevelComplete/Next"));
    EXPECT_EQ(opened(), c.opens);
    // The controller the static callers reach is the one of the new scene, or none.
    EXPECT_EQ(GamePlayManager::instance, sceneController());
    EXPECT_EQ(GameConstants::currentLevel, c.levelAfter);
    if (std::string(c.opens) != "level selection" && std::string(c.opens) != "main menu") {
        EXPECT_FALSE(GameConstants::levelComplete); // the new level's HUD cleared it
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NextRoute,
                         ::testing::Values(NextCase{0, false, "level 1", 1},
                                           NextCase{1, false, "level 2", 2},
                                           NextCase{5, false, "level selection", 6},
                                           NextCase{11, false, "level selection", 11},
                                           NextCase{3, true, "main menu", 4}));

TEST_F(RoutesTest, RestartReplaysTheLevelAndHomeReturnsToTheMainMenu) {
    setFlags(false, true, false, 4);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    completeLevel();
    ASSERT_TRUE(clickReloads("HUD/LevelComplete/Restart"));
    EXPECT_EQ(opened(), "level 4");
    ASSERT_NE(sceneController(), nullptr);
    EXPECT_EQ(GamePlayManager::instance, sceneController());
    EXPECT_TRUE(active("HUD/Loading") == false); // a fresh HUD, not the old overlay
    seconds(10.1);
    click("HUD/ObjectiveDialogue/Ok");
    GpUiManager::instance->ShowLevelCompleteDialogue();
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(clickReloads("HUD/LevelComplete/Home"));
    EXPECT_EQ(opened(), "main menu");
    EXPECT_EQ(GamePlayManager::instance, nullptr);
}

TEST_F(RoutesTest, PauseRestartAndHomeRouteThroughTheSameReload) {
    setFlags(false, true, false, 6);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    seconds(10.1);
    click("HUD/ObjectiveDialogue/Ok");
    engine.step(1.0 / 60.0);
    click("HUD/Pause");
    EXPECT_TRUE(active("HUD/PauseDialogue"));
    EXPECT_DOUBLE_EQ(engine.time().scale, 0.00001);
    ASSERT_TRUE(clickReloads("HUD/PauseDialogue/Restart"));
    EXPECT_EQ(opened(), "level 6");
    EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);
    // The timer is full again after the restart.
    EXPECT_FLOAT_EQ(engine.find("HUD/Bars/Timer")->getComponent<engine::Image>()->fillAmount(),
                    1.0f);
    seconds(10.1);
    click("HUD/ObjectiveDialogue/Ok");
    engine.step(1.0 / 60.0);
    click("HUD/Pause");
    EXPECT_TRUE(clickReloads("HUD/PauseDialogue/Home"));
    EXPECT_EQ(opened(), "main menu");
}

// The robot shot down: the fail dialog comes from the real death scene, and both its controls
// reload.
TEST_F(RoutesTest, FailDialogRestartAndHomeRouteThroughTheSameReload) {
    setFlags(false, true, false, 3);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    for (const char* control : {"HUD/LevelFail/Restart", "HUD/LevelFail/Home"}) {
        seconds(10.1);
        click("HUD/ObjectiveDialogue/Ok");
        NpcAttack::ConsumePlayerHealth.raise(1000.0f);
        seconds(4.1);
        ASSERT_TRUE(active("HUD/LevelFail")) << control;
        EXPECT_TRUE(clickReloads(control)) << control;
        EXPECT_EQ(opened(), std::string(control) == "HUD/LevelFail/Home" ? "main menu" : "level 3");
    }
}

} // namespace
