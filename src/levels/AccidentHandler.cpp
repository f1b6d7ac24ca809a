/*
 * Plays the crash as one timed routine: onActivate starts PlayScene, which waits, switches scene
 * objects and ends by raising ShowLevelObjective. The sound manager and slow car are looked up
 * afresh after waits and skipped when null, so a missing one does not stop the sequence.
 */
#include "levels/AccidentHandler.h"

#include "audio/SoundManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/waypoints/WaypointFollower.h"

#include <algorithm>

void AccidentHandler::onActivate() {
    startRoutine("PlayScene", PlayScene());
}

engine::Routine AccidentHandler::PlayScene() {
    if (auto* sound = SoundManager::instance)
        sound->SetCarEngineSound(true);
    co_await engine::wait(timeDelay);
    if (WaypointFollower* car = slowCar.get())
        car->StartMoving();
    // A hit sooner than the sound's lead plays the sound at once and keeps the moment of the hit.
    const float lead = std::clamp(timeOfHit, 0.0f, kCrashSoundLead);
    // With timeOfHit 3.0 the lead is 0.5 and this waits 2.5; with 0.2 the lead is 0.2 and the wait
    // is skipped.
    if (timeOfHit > lead)
        co_await engine::wait(timeOfHit - lead);
    if (auto* sound = SoundManager::instance) {
        sound->SetCarEngineSound(false);
        sound->PlayCarCrashSound();
    }
    // The rest of timeOfHit: 2.5 + 0.5 gives 3.0, and 0 + 0.2 gives 0.2, so the hit keeps its
    // moment.
    co_await engine::wait(lead);
    engine::setActive(hitParticle, true);
    co_await engine::wait(kWreckDelay);
    engine::setActive(cutSceneCam, false);
    engine::setActive(damagedCar, true);
    engine::setActive(fastCar, false);
    if (WaypointFollower* car = slowCar.get())
        car->gameObject().setActive(false);
    engine::setActive(dyingPerson, true);
    engine::setActive(hitParticle, false);
    engine::setActive(dummySpot, true);
    // Raised last, so that the wreck, the person and the spot are already switched on when
    // listeners run.
    ShowLevelObjective.raise();
}

void AccidentHandler::describe(engine::TypeBuilder<AccidentHandler>& type) {
    type.field("fastCar", &AccidentHandler::fastCar)
        .required()
        .field("slowCar", &AccidentHandler::slowCar)
        .required()
        .field("hitParticle", &AccidentHandler::hitParticle)
        .required()
        .field("dyingPerson", &AccidentHandler::dyingPerson)
        .required()
        .field("damagedCar", &AccidentHandler::damagedCar)
        .required()
        .field("cutSceneCam", &AccidentHandler::cutSceneCam)
        .required()
        .field("dummySpot", &AccidentHandler::dummySpot)
        .required()
        .field("timeDelay", &AccidentHandler::timeDelay)
        .field("timeOfHit", &AccidentHandler::timeOfHit);
}

ENGINE_COMPONENT(AccidentHandler);
