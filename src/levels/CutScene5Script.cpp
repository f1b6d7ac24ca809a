/*
 * Swaps three car models in turn from a single routine started at onStart, then hides its own
 * object.
 */
#include "levels/CutScene5Script.h"

#include "engine/scene/ComponentRegistry.h"

void CutScene5Script::onStart() {
    startRoutine("Play", Play());
}

engine::Routine CutScene5Script::Play() {
    co_await engine::wait(3.0);
    engine::setActive(car_animated, true);
    // No wait separates this from the switch above, so the routine never pauses with both models
    // on or both off.
    engine::setActive(car_dummy, false);
    co_await engine::wait(1.5);
    engine::setActive(car_flying, true);
    engine::setActive(car_animated, false);
    co_await engine::wait(3.0);
    gameObject().setActive(false);
}

void CutScene5Script::describe(engine::TypeBuilder<CutScene5Script>& type) {
    type.field("car_dummy", &CutScene5Script::car_dummy)
        .required()
        .field("car_animated", &CutScene5Script::car_animated)
        .required()
        .field("car_flying", &CutScene5Script::car_flying)
        .required();
}

ENGINE_COMPONENT(CutScene5Script);
