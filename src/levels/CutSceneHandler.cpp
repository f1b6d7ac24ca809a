/*
 * Waits once in a routine started by onStart, then switches the robot on and the jet off in the
 * same resumption, with no announcement to other code.
 */
#include "levels/CutSceneHandler.h"

#include "engine/scene/ComponentRegistry.h"

void CutSceneHandler::onStart() {
    startRoutine("Play", Play());
}

engine::Routine CutSceneHandler::Play() {
    co_await engine::wait(5.0);
    engine::setActive(robotransform, true);
    engine::setActive(jet, false);
}

void CutSceneHandler::describe(engine::TypeBuilder<CutSceneHandler>& type) {
    type.field("jet", &CutSceneHandler::jet)
        .required()
        .field("robotransform", &CutSceneHandler::robotransform)
        .required();
}

ENGINE_COMPONENT(CutSceneHandler);
