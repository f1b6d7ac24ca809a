#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// On a HUD control set: showing this set hides the jet's controls.
class ControllerSwitcherGC : public engine::Component {
public:
    engine::Ref<engine::GameObject> FlyingCarControls;

    static void describe(engine::TypeBuilder<ControllerSwitcherGC>& type);

    void onActivate() override;
};
