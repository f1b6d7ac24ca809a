#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <string>

namespace engine {
class Text;
}
class GpUiManager;

// Writes the level timer's time left, in whole seconds, beside its bar: the bar's fill over the
// HUD's drain rate. Contract levels run no timer, so it stays blank there.
class TimerReadout : public engine::Component {
public:
    engine::Ref<GpUiManager> hud;
    engine::Ref<engine::Text> label;

    static void describe(engine::TypeBuilder<TimerReadout>& type);

    void onFrame() override;

    // "N s" for `fill` of a timer drained at `ratePerSecond`; rounded up, so 0 s means out.
    static std::string secondsLeft(float fill, float ratePerSecond);
};
