/*
 * Handles the button clicks of the end-of-level dialogs and the outcome of a revive video. Next
 * advances the level and either loads the game scene directly or raises a channel; Restart and
 * Home raise one shared channel. A revive runs in two halves: the click stores 1 under
 * GpUiManager::kReviveKey and asks for a video, and a callback later closes that request.
 * GpUiManager reads the same key when its timer has run out, so the key is the state that ties the
 * two classes together.
 */
#include "hud/LevelEndHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "hud/GpUiManager.h"
#include "services/AdsUtility.h"
#include "services/MediationCalls.h"
#include "state/GameConstants.h"

ENGINE_COMPONENT(LevelEndHandler);

void LevelEndHandler::describe(engine::TypeBuilder<LevelEndHandler>& t) {
    t.field("revive_dilog", &LevelEndHandler::revive_dilog)
        .field("levelFailDialogue", &LevelEndHandler::levelFailDialogue)
        .field("robotSelection", &LevelEndHandler::robotSelection)
        .field("levelSelection", &LevelEndHandler::levelSelection)
        .field("timeFiller", &LevelEndHandler::timeFiller)
        .op("NextClicked", &LevelEndHandler::NextClicked)
        .op("RestartClicked", &LevelEndHandler::RestartClicked)
        .op("HomeClicked", &LevelEndHandler::HomeClicked)
        .op("WatchVideoClicked", &LevelEndHandler::WatchVideoClicked);
}

namespace {
void clickSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}
void reshowClosed() {
    if (auto* hud = GpUiManager::instance)
        for (const auto& object : hud->gos1)
            engine::setActive(object, true);
}
} // namespace

// Subscribes to the video results only while active; onDeactivate must remove the same two
// handlers, or the channels would keep calling an inactive object.
void LevelEndHandler::onActivate() {
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->add(this, &LevelEndHandler::RewardedVideoComplete);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->add(this, &LevelEndHandler::RewardedVideoFailed);
}

void LevelEndHandler::onDeactivate() {
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->remove(this, &LevelEndHandler::RewardedVideoComplete);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->remove(this, &LevelEndHandler::RewardedVideoFailed);
}

void LevelEndHandler::NextClicked() {
    // Taken before the increment below, because the branch for levels 0 and 1 depends on the level
    // just played, not on the next one.
    const int played = GameConstants::currentLevel;
    GameConstants::TakeToSs = true;
    GameConstants::PlayLevel = true;
    clickSound();
    time().scale = 1.0;
    // The last level has no successor, so the number stays at TotalLevels.
    if (GameConstants::currentLevel != GameConstants::TotalLevels)
        GameConstants::currentLevel += 1;
    // After a level opened by video these flags replace the ones set at the top. The next branch
    // can override them again, so the order of the blocks matters.
    if (GameConstants::isWatchVideoLevel) {
        GameConstants::isWatchVideoLevel = false;
        GameConstants::takeToMm = true;
        GameConstants::PlayLevel = false;
        GameConstants::TakeToSs = false;
    }
    // After levels 0 and 1 the selection screens are skipped and the game scene loads at once.
    // Finishing level 1, for example, makes currentLevel 2 and starts it without raising
    // OnNextPressed.
    if (played == 0 || played == 1) {
        reshowClosed();
        if (auto* sound = SoundManager::instance)
            sound->SetSelectionScreenMusic(false);
        engine::setActive(robotSelection, false);
        engine::setActive(levelSelection, false);
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        MediationCalls::hideNativeAd(2);
        GameConstants::PlayLevel = true;
        engine().loadScene("GamePlay");
        return;
    }
    OnNextPressed.raise();
    reshowClosed();
}

void LevelEndHandler::RestartClicked() {
    GameConstants::PlayLevel = true;
    time().scale = 1.0;
    clickSound();
    OnRestartPressed.raise();
}

// Raises the same channel as RestartClicked; the difference is that PlayLevel is left as it was.
void LevelEndHandler::HomeClicked() {
    time().scale = 1.0;
    clickSound();
    OnRestartPressed.raise();
}

void LevelEndHandler::WatchVideoClicked() {
    engine::setActive(revive_dilog, false);
    // Marks the request as open before the video is asked for. If no video can be shown,
    // RewardedVideoFailed runs at once and needs to find the 1 here to give the offer back.
    prefs().setInt(GpUiManager::kReviveKey, 1);
    if (!AdsUtility::showRewardedVideo())
        RewardedVideoFailed();
}

// Acts only on an open request, so results of other videos, such as the coins one, are ignored.
// Resetting the key first means a close that follows a reward finds 0 and does nothing.
bool LevelEndHandler::closeReviveRequest() {
    if (prefs().getInt(GpUiManager::kReviveKey, 0) != 1)
        return false;
    prefs().setInt(GpUiManager::kReviveKey, 0);
    // Once the level has failed (or completed) for another reason, that end stands.
    return !GameConstants::levelFailed && !GameConstants::levelComplete;
}

void LevelEndHandler::RewardedVideoComplete() {
    if (!closeReviveRequest())
        return;
    time().scale = 1.0;
    if (auto* hud = GpUiManager::instance) {
        hud->active();
        hud->SetGamePaused(false); // the timer runs again, from half
    }
    // The expired timer stands at 0; without this refill the HUD's next frame would count it as
    // run out again.
    if (auto* timer = timeFiller.get())
        timer->setFillAmount(0.5f);
    engine::setActive(revive_dilog, false);
}

// With the key back at 0 and the pause lifted, the next HUD frame finds the timer still at 0 and
// opens the revive dialog again. The ring keeps its fill, so the offer continues with the time it
// had left.
void LevelEndHandler::RewardedVideoFailed() {
    if (!closeReviveRequest())
        return;
    // The timer's expiry paused the HUD; running again, it brings the offer back to expiry.
    if (auto* hud = GpUiManager::instance)
        hud->SetGamePaused(false);
}
