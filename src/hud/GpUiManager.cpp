// Lifecycle, control callbacks and the calls the gameplay controller makes on the HUD.
#include "hud/GpUiManager.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "services/MediationCalls.h"
#include "state/GameConstants.h"

ENGINE_COMPONENT(GpUiManager);

// Scene references may be left empty, since no field below is marked required; the methods
// therefore test a reference or list before reaching into it.
GpUiManager::GpUiManager() = default;

void GpUiManager::describe(engine::TypeBuilder<GpUiManager>& t) {
    t.field("gos", &GpUiManager::gos)
        .field("gos1", &GpUiManager::gos1)
        .field("rocketLauncherButton", &GpUiManager::rocketLauncherButton)
        .field("commonControls", &GpUiManager::commonControls)
        .field("shootingControls", &GpUiManager::shootingControls)
        .field("rescueControls", &GpUiManager::rescueControls)
        .field("map", &GpUiManager::map)
        .field("healthBarFiller", &GpUiManager::healthBarFiller)
        .field("timerFiller", &GpUiManager::timerFiller)
        .field("staminaFiller", &GpUiManager::staminaFiller)
        .field("criminalCount", &GpUiManager::criminalCount)
        .field("objectiveDialogue", &GpUiManager::objectiveDialogue)
        .field("levelCompleteDialogue", &GpUiManager::levelCompleteDialogue)
        .field("pauseDialogue", &GpUiManager::pauseDialogue)
        .field("levelFailDialogue", &GpUiManager::levelFailDialogue)
        .field("realLoading", &GpUiManager::realLoading)
        .field("dummyLoading", &GpUiManager::dummyLoading)
        .field("tutorialEndDialogue", &GpUiManager::tutorialEndDialogue)
        .field("watchVideoToUnlock", &GpUiManager::watchVideoToUnlock)
        .field("joyStickPosition", &GpUiManager::joyStickPosition)
        .field("joystickBase", &GpUiManager::joystickBase)
        .field("jetmap", &GpUiManager::jetmap)
        .field("revive_dilog", &GpUiManager::revive_dilog)
        .field("coinField", &GpUiManager::coinField)
        .field("coinField2", &GpUiManager::coinField2)
        .field("coinText", &GpUiManager::coinText)
        .field("coinText2", &GpUiManager::coinText2)
        .field("timeDecreaseAmount", &GpUiManager::timeDecreaseAmount)
        .field("staminaIncreaseAmount", &GpUiManager::staminaIncreaseAmount)
        .field("staminaDecreaseAmount", &GpUiManager::staminaDecreaseAmount)
        .field("GlowImage", &GpUiManager::GlowImage)
        .field("reasonsOfLevelFail", &GpUiManager::reasonsOfLevelFail)
        .field("revive_filler", &GpUiManager::revive_filler)
        .field("jetCanvas", &GpUiManager::jetCanvas)
        .field("robotCanvas", &GpUiManager::robotCanvas)
        .field("dravoCanvas", &GpUiManager::dravoCanvas)
        .op("flyButtonPressed", &GpUiManager::flyButtonPressed)
        .op("fireButtonPressed", &GpUiManager::fireButtonPressed)
        .op("equipWeaponButtonPressed", &GpUiManager::equipWeaponButtonPressed)
        .op("rocketFireButtonPressed", &GpUiManager::rocketFireButtonPressed)
        .op("pickUpButtonPressed", &GpUiManager::pickUpButtonPressed)
        .op("SwitchRobotModePressed", &GpUiManager::SwitchRobotModePressed)
        .op("SwitchJetModePressed", &GpUiManager::SwitchJetModePressed)
        .op("FlyingCarPressed", &GpUiManager::FlyingCarPressed)
        .op("GroundCarActivePressed", &GpUiManager::GroundCarActivePressed)
        .op("JetBoostPressed", &GpUiManager::JetBoostPressed)
        .op("JetBoostDactive", &GpUiManager::JetBoostDactive)
        .op("watch_video_coins", &GpUiManager::watch_video_coins)
        .op("ShowPauseDialogue", &GpUiManager::ShowPauseDialogue)
        // The robot/jet hand-over switches bodies only; its controls switch the sets.
        .op("RobotControlsActive", &GpUiManager::RobotControlsActive)
        .op("RobotControlsHide", &GpUiManager::RobotControlsHide)
        .op("JetControlsActive", &GpUiManager::JetControlsActive)
        .op("JetControlsHide", &GpUiManager::JetControlsHide);
}

// --- Lifecycle ---------------------------------------------------------------------------------

// Each level starts with no revive asked for (the router clears the other pending video
// requests on every load of the scene).
void GpUiManager::onCreate() {
    // Done at creation and not at activation, so switching the HUD off and on within a level
    // leaves an open revive request alone.
    prefs().setInt(kReviveKey, 0);
}

// Resets the shared end-of-level flags and subscribes to the rewarded-video channels. onDeactivate
// removes the same two handlers, so the pairs must be kept in step.
void GpUiManager::onActivate() {
    levelNumber = GameConstants::currentLevel;
    GameConstants::levelFailed = false;
    GameConstants::levelComplete = false;
    // Levels count from 0 in code and from 1 in the event name: level 0 logs "StartedLevelNo1".
    CustomAnalytics::logDesignEvent("StartedLevelNo" + std::to_string(levelNumber + 1));
    // The channel pointer can be null, in which case there is nothing to subscribe to.
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->add(this, &GpUiManager::rewarded_coins);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->add(this, &GpUiManager::coinsVideoClosed);
}

void GpUiManager::onStart() {
    // The first HUD to start keeps the shared pointer. It is set here and not in onCreate, so code
    // that runs before this start must be ready for null.
    if (!instance)
        instance = this;
    MediationCalls::hideNativeAd(2);
}

// Without these removals the channels would go on holding a handler for a HUD that is switched
// off, and a later activation would add it a second time.
void GpUiManager::onDeactivate() {
    AdsUtility::hideBigBanner();
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->remove(this, &GpUiManager::rewarded_coins);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->remove(this, &GpUiManager::coinsVideoClosed);
}

void GpUiManager::onDestroy() {
    // Only the HUD that owns the shared pointer clears it, so destroying a second one leaves the
    // first reachable.
    if (instance == this)
        instance = nullptr;
}

// --- Control callbacks -------------------------------------------------------------------------

void GpUiManager::flyButtonPressed() {
    // The control callbacks do no game work themselves: each raises its channel, and whoever
    // listens acts on it.
    OnFlyPressed.raise();
}
void GpUiManager::fireButtonPressed(bool check) {
    // The flag is handed on unchanged, so listeners have to read it and not take every event as
    // the same press.
    OnFirePressed.raise(check);
}
void GpUiManager::equipWeaponButtonPressed() {
    OnEquipWeaponPressed.raise();
}
void GpUiManager::rocketFireButtonPressed() {
    OnRocketFirePressed.raise();
}
void GpUiManager::pickUpButtonPressed() {
    OnPickUpPressed.raise();
    // The control is hidden after the event is raised, so it cannot be pressed again until
    // something shows it.
    hidePickUpControl();
}
void GpUiManager::SwitchRobotModePressed() {
    OnSwitchToRobotMode.raise();
}
void GpUiManager::SwitchJetModePressed() {
    OnSwitchTojetMode.raise();
}
void GpUiManager::FlyingCarPressed() {
    OnFlyingCarMode.raise();
}
void GpUiManager::GroundCarActivePressed() {
    OnGroundCarMode.raise();
}
void GpUiManager::JetBoostPressed() {
    OnBoost.raise();
}
void GpUiManager::JetBoostDactive() {
    // The end of a boost has its own channel; a listener that handles OnBoost alone does not hear
    // of it.
    OnBoostDeactive.raise();
}

// --- Calls from the gameplay controller --------------------------------------------------------

void GpUiManager::UpdateEnemyBar(std::string enemiesKilledSoFar) {
    // The caller formats the text; it is taken by value and moved into the label, and dropped when
    // there is no label.
    if (auto* text = criminalCount.get())
        text->text = std::move(enemiesKilledSoFar);
}

// Type 3 sets only the dual flag, not the rescue and shooting flags with it. Flags are set and
// never cleared here, so a second call with another type leaves both set; a value outside 1 to 3
// changes nothing.
void GpUiManager::SetLevelType(int type) {
    if (type == 3)
        isDualLevel = true;
    else if (type == 2)
        isRescueLevel = true;
    else if (type == 1)
        isShootingLevel = true;
}

// Closes the given dialog and ends the pause. Null is allowed and means there is no dialog to
// close. Only the HUD's own flag changes here; the game clock is not touched.
void GpUiManager::ShowControls(engine::GameObject* dialogueReference) {
    if (auto* sound = SoundManager::instance)
        sound->SetGp(true);
    if (dialogueReference)
        dialogueReference->setActive(false);
    isGamePaused = false;
}

// Counterpart of ShowControls: it sets the pause flag and turns the same sound switch off, but
// opens no dialog, which is left to the caller.
void GpUiManager::HideControls() {
    isGamePaused = true;
    if (auto* sound = SoundManager::instance)
        sound->SetGp(false);
}

void GpUiManager::HasPickedUp() {
    inPickingPosition = false;
    // Only the first three common controls come back. The size test covers shorter lists: with two
    // entries, two are shown. Entries from the fourth on keep their state.
    for (std::size_t i = 0; i < commonControls.size() && i < 3; ++i)
        engine::setActive(commonControls[i], true);
}

void GpUiManager::ShowLoading() {
    // Same sound switch as in HideControls, but the pause flag stays as it was.
    if (auto* sound = SoundManager::instance)
        sound->SetGp(false);
    engine::setActive(dummyLoading, true);
}

// Each of these calls touches one canvas only. Showing the robot set does not hide the jet set, so
// a change of mode needs both a hide and a show.
void GpUiManager::RobotControlsActive() {
    engine::setActive(robotCanvas, true);
}
void GpUiManager::RobotControlsHide() {
    engine::setActive(robotCanvas, false);
}
void GpUiManager::DravoControlsActive() {
    engine::setActive(dravoCanvas, true);
}
void GpUiManager::DravoControlsHide() {
    engine::setActive(dravoCanvas, false);
}
void GpUiManager::JetControlsActive() {
    engine::setActive(jetCanvas, true);
}
void GpUiManager::JetControlsHide() {
    engine::setActive(jetCanvas, false);
}

void GpUiManager::hidePickUpControl() {
    // The pick-up control is by position the first rescue control, so the order of that list
    // matters. The test is needed because front() must not be called on an empty list.
    if (!rescueControls.empty())
        engine::setActive(rescueControls.front(), false);
}

// --- Hidden-object sets ------------------------------------------------------------------------

void GpUiManager::hideTaggedObjects() {
    // Hides every object found under a tag and remembers it, so that active() can bring back the
    // same ones without searching again.
    auto hideAll = [this](const char* tag, GameObjectList& remembered) {
        // Starting afresh drops what the list held before, including entries given by the scene;
        // active() then restores only what the latest call found.
        remembered.clear();
        for (engine::GameObject* object : engine().findWithTag(tag)) {
            remembered.emplace_back(object);
            object->setActive(false);
        }
    };
    hideAll("Enemy", gos);
    hideAll("close", gos1);
}

// The lists are not emptied, so a repeated call switches the same objects on again.
void GpUiManager::active() {
    for (auto* list : {&gos, &gos1})
        for (const auto& object : *list)
            engine::setActive(object, true);
}
