#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

class DailyRewardManager;

// The daily award dialog, opened by the daily reward clock once 24 hours have gathered.
class DailyAwardHandler : public engine::Component {
public:
    static constexpr int awardCoins = 50;

    // The clock the claim starts again, so one day's award is paid once.
    engine::Ref<DailyRewardManager> rewardClock;

    // Plays the claim sound, pays the award, hides the dialog and restarts the clock.
    void ClaimAwardClicked();
    // Bound to the dialog's controls: each plays its sound from the start at the effects volume.
    void playStampSound();
    void playScrollSound();

    static void describe(engine::TypeBuilder<DailyAwardHandler>& type);
};
