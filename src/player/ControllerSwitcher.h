#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// On a HUD control set: showing this set hides the ground car's controls.
class ControllerSwitcher : public engine::Component {
public:
    engine::Ref<engine::GameObject> GroundCarControls;

    static void describe(engine::TypeBuilder<ControllerSwitcher>& type);

    void onActivate() override;
};
