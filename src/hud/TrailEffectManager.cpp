/*
 * Runs an endless chain of short routines: showTrailEffect picks one by isMoveUp, and that routine
 * makes one step, waits, and calls showTrailEffect again.
 */
#include "hud/TrailEffectManager.h"

#include "engine/Log.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_COMPONENT(TrailEffectManager);

namespace {
constexpr float kPivot = 0.1f;
constexpr float kStep = 0.05f;
constexpr double kStepSeconds = 0.1;
} // namespace

void TrailEffectManager::describe(engine::TypeBuilder<TrailEffectManager>& t) {
    // Older scenes name the trail; it is always the object's own, taken at start.
    t.field("trailRender", &TrailEffectManager::trailRender)
        .field("isMoveUp", &TrailEffectManager::isMoveUp);
}

void TrailEffectManager::onStart() {
    trailRender = getComponent<engine::TrailRenderer>();
    if (!trailRender) {
        log().write("TrailEffectManager: " + gameObject().path() + " has no trail renderer");
        return;
    }
    showTrailEffect();
}

void TrailEffectManager::showTrailEffect() {
    // This also ends the chain if the trail is gone by the next step.
    if (!trailRender)
        return;
    startRoutine(isMoveUp ? growing() : shrinking());
}

// Turning round takes a whole step without changing the time. From 0.12 the time falls to 0.07,
// the next step only sets isMoveUp, and the one after grows it to 0.12 again.
engine::Routine TrailEffectManager::shrinking() {
    if (auto* trail = trailRender.get()) {
        if (trail->trailTime > kPivot)
            trail->trailTime -= kStep;
        else
            isMoveUp = true;
    }
    co_await engine::wait(kStepSeconds);
    showTrailEffect();
}

engine::Routine TrailEffectManager::growing() {
    if (auto* trail = trailRender.get()) {
        if (trail->trailTime < kPivot)
            trail->trailTime += kStep;
        else
            isMoveUp = false;
    }
    co_await engine::wait(kStepSeconds);
    showTrailEffect();
}
