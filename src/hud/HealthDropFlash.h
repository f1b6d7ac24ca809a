#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class Image;
}

// Flashes the screen's edges red for a moment whenever the health bar drops, so a hit is seen
// even with the eyes on the road. It only watches the bar; whoever fills it needs not know.
class HealthDropFlash : public engine::Component {
public:
    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::GameObject> flash; // shown while the flash lasts
    float duration = 0.3f;                 // real seconds, so a paused game does not hold it

    static void describe(engine::TypeBuilder<HealthDropFlash>& type);

    void onActivate() override;
    void onFrame() override;
    void onDeactivate() override;

    bool flashing() const { return left_ > 0.0f; }

private:
    float lastFill_ = 0.0f;
    float left_ = 0.0f;
};
