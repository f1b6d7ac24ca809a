/*
 * Compares the bar's fill with the previous frame's and, on a drop, shows the flash and runs a
 * countdown that hides it.
 */
#include "hud/HealthDropFlash.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace {
// Below this a change of fill is rounding, not a hit.
constexpr float kDropEpsilon = 1e-4f;
} // namespace

void HealthDropFlash::onActivate() {
    // Starting from the present fill keeps a loss from before activation from flashing.
    if (auto* bar = healthBar.get())
        lastFill_ = bar->fillAmount();
    left_ = 0.0f;
    engine::setActive(flash, false);
}

void HealthDropFlash::onFrame() {
    if (auto* bar = healthBar.get()) {
        const float fill = bar->fillAmount();
        if (fill < lastFill_ - kDropEpsilon) {
            // A new hit restarts the full time; flashes do not add up.
            left_ = duration;
            engine::setActive(flash, true);
        }
        lastFill_ = fill;
    }
    if (left_ <= 0.0f)
        return;
    left_ -= time().unscaledDeltaTime();
    if (left_ <= 0.0f)
        engine::setActive(flash, false);
}

void HealthDropFlash::onDeactivate() {
    // No frames run while inactive, so the countdown could not hide it.
    left_ = 0.0f;
    engine::setActive(flash, false);
}

void HealthDropFlash::describe(engine::TypeBuilder<HealthDropFlash>& type) {
    type.field("healthBar", &HealthDropFlash::healthBar)
        .required()
        .field("flash", &HealthDropFlash::flash)
        .required()
        .field("duration", &HealthDropFlash::duration)
        .positive();
}

ENGINE_COMPONENT(HealthDropFlash);
