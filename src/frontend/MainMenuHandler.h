#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// The main menu: counts its starts for the rate-us prompt, plays the menu music, answers the
// back key with the exit dialog and an interstitial, and opens the level selection, settings,
// about and the two outside links.
class MainMenuHandler : public engine::Component {
public:
    bool once = false; // the back key has just been handled
    engine::Ref<engine::GameObject> aboutUsDialogue;
    engine::Ref<engine::GameObject> settingsDialogue;
    engine::Ref<engine::GameObject> levelSelection;
    engine::Ref<engine::GameObject> rateUsDialogue;
    engine::Ref<engine::GameObject> dummyEnvironment;

    void onStart() override;
    void onFrame() override;
    static void describe(engine::TypeBuilder<MainMenuHandler>& type);

    void PlayButtonClicked();
    void SettingsClicked();
    void AboutUsClicked();
    void MoreApps();
    void PrivcayPolicy();

private:
    void ShowRateUsDialogue();
    engine::Routine RearmBackKey();
};
