/*
 * Three shared GameConstants flags choose what a freshly loaded scene shows: the level selection,
 * the main menu or the current level. onCreate reads them once and calls one Set method, which
 * clears the flag that led to it before the next load reads them again. The scene objects are then
 * switched on through activate. Levels that open with a cutscene also start a routine that hands
 * over the robot controls later. Banner and ad icon are handled apart from the routing, on
 * activation.
 */
#include "frontend/GameManager.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "services/MediationCalls.h"
#include "state/GameConstants.h"

ENGINE_COMPONENT(GameManager);

void GameManager::describe(engine::TypeBuilder<GameManager>& t) {
    t.field("mainMenu", &GameManager::mainMenu)
        .field("ssDetails", &GameManager::ssDetails)
        .field("levelHandler", &GameManager::levelHandler)
        .field("gpManager", &GameManager::gpManager)
        .field("gpUiManager", &GameManager::gpUiManager)
        .field("Environment", &GameManager::Environment)
        .field("character", &GameManager::character)
        .field("npcManager", &GameManager::npcManager)
        .field("mainCam", &GameManager::mainCam)
        .field("robotControls", &GameManager::robotControls)
        .field("jetControls", &GameManager::jetControls)
        .field("convertToJetButton", &GameManager::convertToJetButton)
        .field("icon_ad", &GameManager::icon_ad)
        .field("ConsentObject", &GameManager::ConsentObject);
}

namespace {
// A missing scene reference stops the step that uses it, not the route.
void activate(const engine::Ref<engine::GameObject>& object, bool active = true) {
    engine::setActive(object, active);
}
} // namespace

void GameManager::onCreate() {
    // Every load starts with no rewarded video asked for: a request left open by the last load
    // (its video closed unseen, or the scene reloaded under it) must not collect a later video.
    GameConstants::LevelCompleteRewardedCheck = false;
    GameConstants::RewardedCheck = false;
    // TakeToSs wins over the other two flags, and takeToMm wins over PlayLevel. With PlayLevel and
    // takeToMm both set the menu opens; a level starts only when PlayLevel is set and the other
    // two are clear.
    if (GameConstants::TakeToSs)
        SetLevelSelection();
    else if (!GameConstants::PlayLevel || GameConstants::takeToMm)
        SetMm();
    else
        SetGame();
}

void GameManager::onActivate() {
    // An activation before the ads are initialised leaves banner and icon untouched, and nothing
    // here tries again later.
    if (!MediationCalls::initialised())
        return;
    AdsUtility::showBanner();
    activate(icon_ad);
}

void GameManager::onStart() {
    MediationCalls::hideNativeAd(2);
}

void GameManager::SetLevelSelection() {
    CustomAnalytics::logDesignEvent("Back_To_Level_Selection_Screen");
    // All three routing flags end up false here, so a reload that sets none of them opens the main
    // menu.
    GameConstants::PlayLevel = false;
    if (auto* sound = SoundManager::instance)
        sound->SetSelectionScreenMusic(true);
    GameConstants::TakeToSs = false;
    AdsUtility::showBanner();
    GameConstants::takeToMm = false;
    for (const auto& object : ssDetails)
        activate(object);
}

void GameManager::SetMm() {
    activate(ConsentObject);
    GameConstants::takeToMm = false;
    activate(mainMenu);
}

void GameManager::SetGame() {
    MediationCalls::hideNativeAd(2);
    // Used up at once: a later reload goes to the menu unless PlayLevel is set again.
    GameConstants::PlayLevel = false;
    activate(Environment);
    activate(levelHandler);
    const int level = GameConstants::currentLevel;
    engine::GameObject* forms = character.get();
    // Levels 0, 2, 4, 6 and 9 begin directly with child 1 of character. Any other number, 3 for
    // example, goes on below with npcManager, child 4 and the delayed controls.
    if (level == 0 || level == 2 || level == 4 || level == 6 || level == 9) {
        activate(mainCam);
        activate(gpUiManager);
        activate(gpManager);
        if (forms && forms->child(1))
            forms->child(1)->setActive(true);
        return;
    }
    activate(mainCam);
    activate(npcManager);
    activate(gpUiManager);
    activate(gpManager);
    if (forms && forms->child(4))
        forms->child(4)->setActive(true);
    startRoutine(CutsceneControls());
}

engine::Routine GameManager::CutsceneControls() {
    // The 12 seconds run from the level's start, and the controls change over only after them.
    co_await engine::wait(12.0);
    activate(convertToJetButton);
    activate(robotControls);
    activate(jetControls, false);
}
