#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <optional>

// The level selection screen: simple-level cards that open one after another (or at once for a
// rewarded video), contract cards that are always open, and the two panels that hold them. An
// open card hands the chosen level to the robot selection.
class LevelSelectionScript : public engine::Component {
public:
    // --- Scene fields and runtime state, in declared order ------------------------------------
    engine::Ref<engine::GameObject> levelCards; // child n is the card of simple level n
    int levelNo = 0; // the last card pressed or the last watch-video request
    engine::Ref<engine::GameObject> simpleLevels;
    engine::Ref<engine::GameObject> robotSelection;

    static void describe(engine::TypeBuilder<LevelSelectionScript>& type);

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

    // --- Control callbacks ---------------------------------------------------------------------
    void LevelCardClicked(int levelNumber);
    void watchVideoToPlay(int value);
    void LockClicked();
    void ContractsButtonUp();
    void ContractsButtonDown();
    void BackToSimpleLevelsPressed();
    void backButtonPressed();

    // Shows the lock overlay (children 0 and 1) of every simple card above "LevelsUnlocked".
    void unlockLevels();

    // The ad SDK's events, attached while the screen is active.
    void RewardedVideoComplete();
    void RewardedVideoClosed();

    bool videoUnlockPending() const { return videoUnlockLevel_.has_value(); }

private:
    void playClick();

    // The card a watch-video request of this screen is waiting to open; empty when none is.
    std::optional<int> videoUnlockLevel_;
};
