#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// The main menu's live background and the welcome bonus check.
class MainMenuLive : public engine::Component {
public:
    engine::Ref<engine::GameObject> groundcam;
    engine::Ref<engine::GameObject> flyingcar;
    engine::Ref<engine::GameObject> welcome_bonus;

    void onStart() override;
    static void describe(engine::TypeBuilder<MainMenuLive>& type);

private:
    engine::Routine Background();
};
