/*
 * On start the menu decides about the rate-us prompt and switches its music on; after that it
 * reacts to buttons and to the back key, which is polled each frame. Dialogs open on top of the
 * menu, while Play hands over to the level selection and switches the menu's own object off. The
 * prompt depends on two saved numbers: "RateIt" counts the starts and "RateUs" ends the prompting
 * once it is no longer 0.
 */
#include "frontend/MainMenuHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "frontend/OutsideLinks.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "services/MediationCalls.h"

ENGINE_COMPONENT(MainMenuHandler);

void MainMenuHandler::describe(engine::TypeBuilder<MainMenuHandler>& t) {
    t.field("aboutUsDialogue", &MainMenuHandler::aboutUsDialogue)
        .field("settingsDialogue", &MainMenuHandler::settingsDialogue)
        .field("levelSelection", &MainMenuHandler::levelSelection)
        .field("rateUsDialogue", &MainMenuHandler::rateUsDialogue)
        .field("dummyEnvironment", &MainMenuHandler::dummyEnvironment)
        .op("PlayButtonClicked", &MainMenuHandler::PlayButtonClicked)
        .op("SettingsClicked", &MainMenuHandler::SettingsClicked)
        .op("AboutUsClicked", &MainMenuHandler::AboutUsClicked)
        .op("MoreApps", &MainMenuHandler::MoreApps)
        .op("PrivcayPolicy", &MainMenuHandler::PrivcayPolicy);
}

namespace {
void clickSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}
} // namespace

void MainMenuHandler::onStart() {
    CustomAnalytics::logDesignEvent("MainMenu_Scene_Start");
    ShowRateUsDialogue();
    if (auto* sound = SoundManager::instance)
        sound->SetMainMenuMusic(true);
}

void MainMenuHandler::ShowRateUsDialogue() {
    // The counter is tested before it is raised and begins at 1, so the starts read 1, 2, 3 and
    // the prompt first opens on the third, then on the sixth, as long as "RateUs" stays 0.
    if (prefs().getInt("RateUs", 0) == 0 && prefs().getInt("RateIt", 1) % 3 == 0)
        engine::setActive(rateUsDialogue, true);
    // The counter goes on after the player has rated or declined for good.
    prefs().setInt("RateIt", prefs().getInt("RateIt", 1) + 1);
}

void MainMenuHandler::onFrame() {
    // backHeld stays true over many frames, so without the once flag a single press would ask for
    // an exit ad on each of them. A key still held when the flag clears after one second counts as
    // a new press.
    if (!engine().input().backHeld() || once)
        return;
    once = true;
    AdsUtility::showExitAd();
    startRoutine(RearmBackKey());
}

engine::Routine MainMenuHandler::RearmBackKey() {
    co_await engine::wait(1.0);
    once = false;
}

void MainMenuHandler::PlayButtonClicked() {
    clickSound();
    if (auto* sound = SoundManager::instance) {
        // Menu music goes off before the selection music comes on.
        sound->SetMainMenuMusic(false);
        sound->SetSelectionScreenMusic(true);
    }
    engine::setActive(levelSelection, true);
    MediationCalls::hideNativeAd(2);
    engine::setActive(dummyEnvironment, false);
    // The menu's own object goes last, after the screen that replaces it is already on.
    gameObject().setActive(false);
}

void MainMenuHandler::SettingsClicked() {
    clickSound();
    engine::setActive(settingsDialogue, true);
}

void MainMenuHandler::AboutUsClicked() {
    clickSound();
    engine::setActive(aboutUsDialogue, true);
}

void MainMenuHandler::MoreApps() {
    OutsideLinks::open(engine().services(), OutsideLinks::Link::MoreGames);
}

void MainMenuHandler::PrivcayPolicy() {
    OutsideLinks::open(engine().services(), OutsideLinks::Link::PrivacyPolicy);
}
