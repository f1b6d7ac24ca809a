#include "frontend/LevelSelectionScript.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "services/MediationCalls.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"

#include <algorithm>
#include <cstddef>
#include <string>

ENGINE_COMPONENT(LevelSelectionScript);

void LevelSelectionScript::describe(engine::TypeBuilder<LevelSelectionScript>& t) {
    using L = LevelSelectionScript;
    t.field("levelCards", &L::levelCards)
        .field("simpleLevels", &L::simpleLevels)
        .field("robotSelection", &L::robotSelection)
        .op("LevelCardClicked", &L::LevelCardClicked)
        .op("watchVideoToPlay", &L::watchVideoToPlay)
        .op("LockClicked", &L::LockClicked)
        .op("ContractsButtonUp", &L::ContractsButtonUp)
        .op("ContractsButtonDown", &L::ContractsButtonDown)
        .op("BackToSimpleLevelsPressed", &L::BackToSimpleLevelsPressed)
        .op("backButtonPressed", &L::backButtonPressed);
}

// --- Lifecycle -------------------------------------------------------------------------------

void LevelSelectionScript::onCreate() {
    unlockLevels();
}

void LevelSelectionScript::onActivate() {
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->add(this, &LevelSelectionScript::RewardedVideoComplete);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->add(this, &LevelSelectionScript::RewardedVideoClosed);
}

// A request left open when the screen goes is over: a video ending later pays nothing here.
void LevelSelectionScript::onDeactivate() {
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->remove(this, &LevelSelectionScript::RewardedVideoComplete);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->remove(this, &LevelSelectionScript::RewardedVideoClosed);
    videoUnlockLevel_.reset();
}

// --- Locks -----------------------------------------------------------------------------------

void LevelSelectionScript::unlockLevels() {
    auto* cards = levelCards.get();
    if (!cards)
        return;
    for (std::size_t i = 0; i < cards->childCount(); ++i) {
        const int unlocked = prefs().getInt(MySaveKeys::LevelsUnlocked, 0);
        const bool locked = static_cast<int>(i) > unlocked;
        auto* card = cards->child(i);
        for (std::size_t overlay = 0; overlay < 2; ++overlay)
            if (auto* part = card->child(overlay))
                part->setActive(locked);
    }
}

// --- Cards -----------------------------------------------------------------------------------

void LevelSelectionScript::LevelCardClicked(int levelNumber) {
    levelNo = levelNumber;
    playClick();
    const bool open = prefs().getInt(MySaveKeys::LevelsUnlocked, 0) >= levelNo ||
                      levelNumber > GameConstants::TotalLevels;
    if (open) {
        GameConstants::isWatchVideoLevel = false;
        GameConstants::currentLevel = levelNo;
        MediationCalls::hideNativeAd(2);
        engine::setActive(robotSelection, true);
        MediationCalls::hideNativeAd(2);
        gameObject().setActive(false);
        MediationCalls::hideNativeAd(2);
    }
    MediationCalls::hideNativeAd(2);
    CustomAnalytics::logDesignEvent("Level_CardClicked_No_" + std::to_string(levelNo + 1));
}

void LevelSelectionScript::watchVideoToPlay(int value) {
    playClick();
    levelNo = value;
    // No video started (none ready, or one is still playing): no reward to wait for, and a
    // request already waiting stays as it was.
    const auto waiting = videoUnlockLevel_;
    videoUnlockLevel_ = value;
    if (!AdsUtility::showRewardedVideo())
        videoUnlockLevel_ = waiting;
}

// Every completed video reaches this screen; only its own request opens a card. The card is
// the one the video was asked for, even if another card was pressed while it played.
void LevelSelectionScript::RewardedVideoComplete() {
    if (!videoUnlockLevel_)
        return;
    levelNo = *videoUnlockLevel_;
    videoUnlockLevel_.reset();
    GameConstants::isWatchVideoLevel = true;
    GameConstants::currentLevel = levelNo;
    // Progress never goes down, and never past the last simple level the level-end dialog
    // counts up to.
    const int stored = prefs().getInt(MySaveKeys::LevelsUnlocked, 0);
    const int opened = std::min(levelNo, GameConstants::TotalLevels);
    if (opened > stored)
        prefs().setInt(MySaveKeys::LevelsUnlocked, opened);
    unlockLevels();
}

// A video closed before its end pays nothing, so the request it answered is over.
void LevelSelectionScript::RewardedVideoClosed() {
    videoUnlockLevel_.reset();
}

void LevelSelectionScript::LockClicked() {
    playClick();
}

// --- Panels and back -------------------------------------------------------------------------

void LevelSelectionScript::ContractsButtonUp() {
    playClick();
    engine::setActive(simpleLevels, false);
}

void LevelSelectionScript::ContractsButtonDown() {}

void LevelSelectionScript::BackToSimpleLevelsPressed() {
    playClick();
    engine::setActive(simpleLevels, true);
}

// The level selection route cleared the routing flags, so the reload opens the main menu.
void LevelSelectionScript::backButtonPressed() {
    playClick();
    engine().loadScene("GamePlay");
}

void LevelSelectionScript::playClick() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}
