/*
 * Plays a single timed scene from start: blast and car swap together, then, after a wait, the
 * pick-up spot, the end of the cutscene camera and the call for the objective.
 */
#include "levels/petrolPumpBlastHandler.h"

#include "audio/SoundManager.h"
#include "engine/scene/ComponentRegistry.h"

void petrolPumpBlastHandler::onStart() {
    startRoutine("PlayScene", PlayScene());
}

engine::Routine petrolPumpBlastHandler::PlayScene() {
    // Everything up to the wait happens in one go, so the explosion covers the change from the
    // whole car to the wrecked one.
    engine::setActive(explosionParticles, true);
    if (auto* sound = SoundManager::instance)
        sound->PlayBlastSound();
    engine::setActive(damagedCar, true);
    engine::setActive(repairedCar, false);
    co_await engine::wait(kBlastTime);
    engine::setActive(pickingSpot, true);
    engine::setActive(cutSceneCam, false);
    // Raised last, so listeners find the pick-up spot active and the cutscene camera already off.
    ShowLevelObjective.raise();
}

void petrolPumpBlastHandler::describe(engine::TypeBuilder<petrolPumpBlastHandler>& type) {
    type.field("explosionParticles", &petrolPumpBlastHandler::explosionParticles)
        .required()
        .field("repairedCar", &petrolPumpBlastHandler::repairedCar)
        .required()
        .field("damagedCar", &petrolPumpBlastHandler::damagedCar)
        .required()
        .field("pickingSpot", &petrolPumpBlastHandler::pickingSpot)
        .required()
        .field("cutSceneCam", &petrolPumpBlastHandler::cutSceneCam)
        .required();
}

ENGINE_COMPONENT(petrolPumpBlastHandler);
