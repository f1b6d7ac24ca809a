/*
 * Stages a breakdown as one routine started from onStart: drive, failing ignition, two stutters,
 * stop, then a hand-over that ends with ShowLevelObjective. Each use of the ambulance or the sound
 * manager checks for null first, so the timing runs on without them.
 */
#include "levels/AmbulanceHandler.h"

#include "audio/SoundManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/waypoints/WaypointFollower.h"

void AmbulanceHandler::onStart() {
    startRoutine("PlayScene", PlayScene());
}

engine::Routine AmbulanceHandler::PlayScene() {
    co_await engine::wait(kDriveTime);
    if (auto* sound = SoundManager::instance)
        sound->SetIgnitionFailureSound(true);
    // The stutters begin at 5.0 s and 5.4 s. Each pause of 0.2 s is shorter than the 0.4 s gap,
    // and the loop ends at 5.8 s with the stop.
    for (int stutter = 0; stutter < 2; ++stutter) {
        if (WaypointFollower* follower = ambulance.get())
            follower->PauseFor(kStutterPause);
        co_await engine::wait(kStutterGap);
    }
    if (WaypointFollower* follower = ambulance.get())
        follower->Stop();
    if (auto* sound = SoundManager::instance)
        sound->SetIgnitionFailureSound(false);
    co_await engine::wait(kStandTime);
    // Reached at 8.8 s. No wait follows, so the whole swap happens in one resumption of the
    // routine.
    engine::setActive(cutSceneCam, false);
    engine::setActive(patient, true);
    engine::setActive(ambulanceDriver, true);
    engine::setActive(pickingSpot, true);
    engine::setActive(dummyAmbulance, true);
    if (WaypointFollower* follower = ambulance.get())
        follower->gameObject().setActive(false);
    ShowLevelObjective.raise();
}

void AmbulanceHandler::describe(engine::TypeBuilder<AmbulanceHandler>& type) {
    type.field("patient", &AmbulanceHandler::patient)
        .required()
        .field("ambulanceDriver", &AmbulanceHandler::ambulanceDriver)
        .required()
        .field("cutSceneCam", &AmbulanceHandler::cutSceneCam)
        .required()
        .field("pickingSpot", &AmbulanceHandler::pickingSpot)
        .required()
        .field("ambulance", &AmbulanceHandler::ambulance)
        .required()
        .field("dummyAmbulance", &AmbulanceHandler::dummyAmbulance)
        .required();
}

ENGINE_COMPONENT(AmbulanceHandler);
