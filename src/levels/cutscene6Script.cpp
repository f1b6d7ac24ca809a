/*
 * Plays one timed swap from a parked car to an animated robot, then hides the object it runs on.
 */
#include "levels/cutscene6Script.h"

#include "engine/scene/ComponentRegistry.h"

void cutscene6Script::onStart() {
    startRoutine("Play", Play());
}

engine::Routine cutscene6Script::Play() {
    co_await engine::wait(4.0);
    engine::setActive(robo_animated, true);
    // No wait separates the two switches, so there is no frame without either model.
    engine::setActive(car_dummy, false);
    // Counted from the swap: 4 s and 3 s make the 7 s at which the object hides.
    co_await engine::wait(3.0);
    gameObject().setActive(false);
}

void cutscene6Script::describe(engine::TypeBuilder<cutscene6Script>& type) {
    type.field("car_dummy", &cutscene6Script::car_dummy)
        .required()
        .field("robo_animated", &cutscene6Script::robo_animated)
        .required();
}

ENGINE_COMPONENT(cutscene6Script);
