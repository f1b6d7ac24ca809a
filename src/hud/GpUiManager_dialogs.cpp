// The objective and pause dialogs.
#include "audio/SoundManager.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "hud/GpUiManager.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "state/GameConstants.h"

// Does nothing when the dialog reference is empty, and the text is dropped. The dialog is
// activated first, then its handler stores the text and copies it to the visible field.
void GpUiManager::ShowObjectiveDialogue(std::string objectiveText) {
    engine::GameObject* dialog = objectiveDialogue.get();
    if (!dialog)
        return;
    dialog->setActive(true);
    if (auto* handler = dialog->getComponent<ObjectiveDialogueHandler>())
        handler->SetObjectiveText(std::move(objectiveText));
}

void GpUiManager::ShowPauseDialogue() {
    hideTaggedObjects();
    if (auto* sound = SoundManager::instance)
        sound->PlayWarningBeepSound(false);
    if (auto* map = jetmap.get())
        map->setActive(false);
    GameConstants::isShowingWarning = false;
    // Game time almost stops: an hour of real time advances it by about 0.036 s. PauseHandler puts
    // the scale back to 1.0 in each of its three click methods.
    time().scale = 0.00001;
    isGamePaused = true;
    if (auto* dialog = pauseDialogue.get())
        dialog->setActive(true);
    AdsUtility::showAd(3);
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    AdsUtility::hideBanner();
    CustomAnalytics::logDesignEvent("User_On_Pause_Screen");
}
