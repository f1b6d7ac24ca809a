// The level-complete and level-fail dialogs, the coin reward and the double-coins video.
#include "audio/SoundManager.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "hud/GpUiManager.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "state/CoinBalance.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"

// Both dialogs hide the tagged objects on every call, then end the level only once.
bool GpUiManager::beginLevelEnd() {
    hideTaggedObjects();
    // The caller sets its own flag right after a true result. From then on a second call, or the
    // opposite ending, is refused, so a completed level cannot also fail.
    if (GameConstants::levelFailed || GameConstants::levelComplete)
        return false;
    if (auto* sound = SoundManager::instance)
        sound->PlayWarningBeepSound(false);
    GameConstants::isShowingWarning = false;
    return true;
}

// Saves progress and pays the reward before it opens the dialog. The guard on the first line keeps
// a repeated call from paying the coins twice.
void GpUiManager::ShowLevelCompleteDialogue() {
    if (!beginLevelEnd())
        return;
    GameConstants::levelComplete = true;
    auto* sound = SoundManager::instance;

    const int unlocked = prefs().getInt(MySaveKeys::LevelsUnlocked, 0);
    // Only finishing the newest unlocked level opens another one. With 3 unlocked, completing
    // level 3 stores 4, while replaying level 1 changes nothing; at TotalLevels the value stops
    // growing.
    if (unlocked == levelNumber && unlocked < GameConstants::TotalLevels)
        prefs().setInt(MySaveKeys::LevelsUnlocked, levelNumber + 1);

    // Adds the fixed reward of 50 and shows the balance that addCoins returns.
    const int balance = state::addCoins(prefs(), 50);
    if (auto* text = coinText.get())
        text->text = std::to_string(balance);

    if (sound)
        sound->levelCompleted = true;
    HideControls();
    hidePickUpControl();
    if (sound)
        sound->PlayLevelCompleteSound();
    engine::setActive(levelCompleteDialogue, true);
    engine::setActive(jetmap, false);
    // A completed level has nothing left to revive.
    engine::setActive(revive_dilog, false);
    // Level numbers start at 0 in the code and at 1 in the event names, so level 0 is logged as
    // CompletedLevelNo1.
    CustomAnalytics::logDesignEvent("CompletedLevelNo" + std::to_string(levelNumber + 1));
    startRoutine(ShowCoins(true));
    AdsUtility::showAd(2);
}

// Reveals coinField for true or coinField2 for false after 2 s, then plays the coin sound 0.3 s
// later.
engine::Routine GpUiManager::ShowCoins(bool val) {
    co_await engine::wait(2.0);
    engine::setActive(val ? coinField : coinField2, true);
    co_await engine::wait(0.3);
    if (auto* sound = SoundManager::instance)
        sound->PlaycoinSound();
}

void GpUiManager::watch_video_coins() {
    // Raised before the video is requested, because rewarded_coins pays only while it is set. It
    // also tells a coins video from a revive video, which goes through the same showRewardedVideo
    // call.
    GameConstants::LevelCompleteRewardedCheck = true;
    if (!AdsUtility::showRewardedVideo())
        GameConstants::LevelCompleteRewardedCheck = false; // no video, no reward to wait for
}

void GpUiManager::rewarded_coins() {
    if (!GameConstants::LevelCompleteRewardedCheck)
        return;
    const int balance = state::doubleCoins(prefs());
    if (auto* text = coinText.get())
        text->text = std::to_string(balance);
    // Clearing the flag makes each request pay once; a second reward callback finds it false and
    // returns.
    GameConstants::LevelCompleteRewardedCheck = false;
}

// A video closed before its end pays nothing, so the request it answered is over.
void GpUiManager::coinsVideoClosed() {
    GameConstants::LevelCompleteRewardedCheck = false;
}

// Ends the level as failed, whether the call comes from the revive countdown or from elsewhere.
// The dialog and the reason run as two separate routines, so the dialog does not wait for the
// reason's delays.
void GpUiManager::ShowLevelFailDialogue() {
    if (!beginLevelEnd())
        return;
    GameConstants::levelFailed = true;
    auto* sound = SoundManager::instance;
    if (sound) {
        sound->playerDied = true;
        sound->levelCompleted = true;
    }
    HideControls();
    hidePickUpControl();
    if (sound)
        sound->PlayLevelFailSound();
    if (levelNumber <= GameConstants::TotalLevels)
        CustomAnalytics::logDesignEvent("FailLevelNo" + std::to_string(levelNumber + 1));
    startRoutine(LevelfailDialogeActive());
    // Shown so the player sees why the level failed.
    startRoutine(ShowReason());
}

engine::Routine GpUiManager::LevelfailDialogeActive() {
    co_await engine::wait(0);
    engine::setActive(revive_dilog, false);
    engine::setActive(levelFailDialogue, true);
    AdsUtility::showAd(2);
    engine::setActive(jetmap, false);
}

// Timeline from the failure: the reason appears at 2.0 s, the stamp sounds at 2.3 s and the game
// freezes at 2.6 s.
engine::Routine GpUiManager::ShowReason() {
    co_await engine::wait(1.5);
    co_await engine::wait(0.5);
    const int reason = GameConstants::reasonOfFailure;
    // Reason 0 is an expired timer and 1 is lost health. A value outside the list shows no reason,
    // but the stamp and the freeze still follow.
    if (reason >= 0 && reason < static_cast<int>(reasonsOfLevelFail.size()))
        engine::setActive(reasonsOfLevelFail[static_cast<std::size_t>(reason)], true);
    co_await engine::wait(0.3);
    if (auto* sound = SoundManager::instance)
        sound->PlayStampSound();
    co_await engine::wait(0.3);
    // Must come last: waits run on game time, so at this scale a wait of 0.3 s would take over
    // eight hours.
    time().scale = 0.00001;
}
