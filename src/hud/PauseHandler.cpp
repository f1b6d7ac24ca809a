/*
 * Carries out the pause dialog's three buttons. Each one first returns the time scale to 1.0,
 * which GpUiManager::ShowPauseDialogue had cut to almost nothing, and has the HUD run active().
 * Resume then closes the dialog and swaps the big banner for the small one, while Restart and Home
 * leave the rest to listeners of OnRestartPressed.
 */
#include "hud/PauseHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "hud/GpUiManager.h"
#include "services/AdsUtility.h"
#include "state/GameConstants.h"

ENGINE_COMPONENT(PauseHandler);

void PauseHandler::describe(engine::TypeBuilder<PauseHandler>& t) {
    t.field("jetmap", &PauseHandler::jetmap)
        .op("ResumeClicked", &PauseHandler::ResumeClicked)
        .op("RestartClicked", &PauseHandler::RestartClicked)
        .op("HomeClicked", &PauseHandler::HomeClicked);
}

namespace {
void clickSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}
void reshowHidden() {
    if (auto* hud = GpUiManager::instance)
        hud->active();
}
} // namespace

void PauseHandler::ResumeClicked() {
    time().scale = 1.0;
    if (auto* map = jetmap.get())
        map->setActive(true);
    reshowHidden();
    clickSound();
    gameObject().setActive(false);
    ShowGameControls.raise(&gameObject());
    AdsUtility::hideBigBanner();
    AdsUtility::showBanner();
}

void PauseHandler::RestartClicked() {
    GameConstants::PlayLevel = true;
    time().scale = 1.0;
    clickSound();
    reshowHidden();
    OnRestartPressed.raise();
}

// Differs from RestartClicked only in leaving PlayLevel untouched; both raise the same channel.
void PauseHandler::HomeClicked() {
    time().scale = 1.0;
    clickSound();
    reshowHidden();
    OnRestartPressed.raise();
}
