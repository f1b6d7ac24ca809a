/*
 * Pays out the daily award when the claim operation is invoked and plays the dialog's sounds on
 * request. A claim adds awardCoins to the balance kept in the prefs, closes the dialog and sets
 * the clock going again. Each sound is skipped when there is no SoundManager instance.
 */
#include "frontend/DailyAwardHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "frontend/DailyRewardManager.h"
#include "state/CoinBalance.h"

ENGINE_COMPONENT(DailyAwardHandler);

void DailyAwardHandler::describe(engine::TypeBuilder<DailyAwardHandler>& t) {
    t.field("rewardClock", &DailyAwardHandler::rewardClock)
        .required()
        .op("ClaimAwardClicked", &DailyAwardHandler::ClaimAwardClicked)
        .op("playStampSound", &DailyAwardHandler::playStampSound)
        .op("playScrollSound", &DailyAwardHandler::playScrollSound);
}

void DailyAwardHandler::ClaimAwardClicked() {
    if (auto* sound = SoundManager::instance)
        sound->PlayClaimRewardSound();
    state::addCoins(prefs(), awardCoins);
    gameObject().setActive(false);
    // The reference may be empty by now; the coins are already paid and the dialog hidden, so just
    // the restart is skipped.
    if (auto* clock = rewardClock.get())
        clock->RestartClock();
}

void DailyAwardHandler::playStampSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayStampSound();
}

void DailyAwardHandler::playScrollSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayScrollSound();
}
