/*
 * Plays a two-step shot from one routine: with a delay of 4 the fire appears at 1 s and this
 * object hides at 5 s.
 */
#include "levels/CutScene1.h"

#include "engine/scene/ComponentRegistry.h"

void CutScene1::onStart() {
    startRoutine("Play", Play());
}

engine::Routine CutScene1::Play() {
    co_await engine::wait(1.0);
    engine::setActive(fire, true);
    co_await engine::wait(delay);
    gameObject().setActive(false);
}

void CutScene1::describe(engine::TypeBuilder<CutScene1>& type) {
    type.field("fire", &CutScene1::fire).required().field("delay", &CutScene1::delay);
}

ENGINE_COMPONENT(CutScene1);
