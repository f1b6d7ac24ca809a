/*
 * Waits out a staged scene, then swaps its camera and vehicles for the playable set in one go. The
 * whole change is a single routine started from onStart, with no wait after the first, so no frame
 * shows a half-finished swap. The object references are declared required, while delay is not.
 */
#include "levels/RoofTopFireHandler.h"

#include "engine/scene/ComponentRegistry.h"

void RoofTopFireHandler::onStart() {
    startRoutine("PlayScene", PlayScene());
}

engine::Routine RoofTopFireHandler::PlayScene() {
    co_await engine::wait(delay);
    engine::setActive(cutSceneCam, false);
    engine::setActive(dummyAmbulance, false);
    engine::setActive(dummyFireCar, false);
    engine::setActive(characters, true);
    engine::setActive(realAmbulance, true);
    engine::setActive(realFireCar, true);
    engine::setActive(pickingPoint, true);
    // Raised last, so listeners to the objective run after the playable vehicles and the pick-up
    // point have been switched on.
    ShowLevelObjective.raise();
}

void RoofTopFireHandler::describe(engine::TypeBuilder<RoofTopFireHandler>& type) {
    type.field("pickingPoint", &RoofTopFireHandler::pickingPoint)
        .required()
        .field("cutSceneCam", &RoofTopFireHandler::cutSceneCam)
        .required()
        .field("dummyAmbulance", &RoofTopFireHandler::dummyAmbulance)
        .required()
        .field("dummyFireCar", &RoofTopFireHandler::dummyFireCar)
        .required()
        .field("realAmbulance", &RoofTopFireHandler::realAmbulance)
        .required()
        .field("realFireCar", &RoofTopFireHandler::realFireCar)
        .required()
        .field("characters", &RoofTopFireHandler::characters)
        .required()
        .field("delay", &RoofTopFireHandler::delay);
}

ENGINE_COMPONENT(RoofTopFireHandler);
