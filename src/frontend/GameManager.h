#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

// The router: on every load of the gameplay scene it opens the main menu, the level selection
// or the current level, from the routing flags the screen that left wrote.
class GameManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainMenu;
    std::vector<engine::Ref<engine::GameObject>> ssDetails;
    engine::Ref<engine::GameObject> levelHandler;
    engine::Ref<engine::GameObject> gpManager;
    engine::Ref<engine::GameObject> gpUiManager;
    engine::Ref<engine::GameObject> Environment;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::GameObject> npcManager;
    engine::Ref<engine::GameObject> mainCam;
    engine::Ref<engine::GameObject> robotControls;
    engine::Ref<engine::GameObject> jetControls;
    engine::Ref<engine::GameObject> convertToJetButton;
    engine::Ref<engine::GameObject> icon_ad;
    engine::Ref<engine::GameObject> ConsentObject;

    void onCreate() override;
    void onActivate() override;
    void onStart() override;
    static void describe(engine::TypeBuilder<GameManager>& type);

private:
    void SetLevelSelection();
    void SetMm();
    void SetGame();
    engine::Routine CutsceneControls();
};
