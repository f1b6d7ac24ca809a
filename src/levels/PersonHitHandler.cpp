/*
 * Stages a street accident in one routine. onCreate hides the traffic car, onStart finds the
 * walker's movement and animator, and PlayScene then runs the walk, the hit and the hand-over. The
 * two looked-up parts are kept as references and checked at each use, so a missing one drops its
 * own step while the timing continues.
 */
#include "levels/PersonHitHandler.h"

#include "audio/SoundManager.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/waypoints/WaypointFollower.h"

#include <string>

void PersonHitHandler::onCreate() {
    engine::setActive(trafficCar, false);
}

void PersonHitHandler::onStart() {
    if (engine::GameObject* person = walkingPerson.get()) {
        walkingPersonMovement = person->getComponent<WaypointFollower>();
        walk = person->getComponent<engine::Animator>();
        // Reports the gap but lets the scene start, so the objective is still announced at the
        // end.
        if (!walkingPersonMovement || !walk)
            log().write("PersonHitHandler: " + person->path() +
                        " lacks a waypoint follower or an animator");
    }
    startRoutine("PlayScene", PlayScene());
}

engine::Routine PersonHitHandler::PlayScene() {
    co_await engine::wait(walkingDelay);
    if (WaypointFollower* movement = walkingPersonMovement.get())
        movement->StartMoving();
    // Counted from setting off, not from the start: walkingDelay 2 and hitDelay 3 put the hit at 5
    // s and the hand-over at 11 s.
    co_await engine::wait(hitDelay);
    // Movement ends before the stumble is set, so the person does not keep travelling along the
    // waypoints while stumbling.
    if (WaypointFollower* movement = walkingPersonMovement.get())
        movement->Stop();
    if (auto* sound = SoundManager::instance)
        sound->PlayOuchSound();
    if (engine::Animator* animator = walk.get())
        animator->setBool("Stumble", true);
    // The list may be empty, and null entries are passed over.
    for (const auto& wheel : wheelAnims)
        if (engine::ClipPlayer* player = wheel.get())
            player->stop();
    co_await engine::wait(kAfterHit);
    engine::setActive(cutSceneCam, false);
    engine::setActive(pickingSpot, true);
    engine::setActive(realInjuredPerson, true);
    engine::setActive(walkingPerson, false);
    ShowLevelObjective.raise();
    // Comes after the announcement, ending the hold that onCreate placed on the car.
    engine::setActive(trafficCar, true);
}

void PersonHitHandler::validate(const PersonHitHandler&, const engine::ComponentCheck& check) {
    // The item index counts from zero, so a null first entry is reported as item 1.
    if (const auto item = check.nullItem("wheelAnims"))
        check.fail("wheelAnims", "item " + std::to_string(*item + 1) + " names no clip player");
}

void PersonHitHandler::describe(engine::TypeBuilder<PersonHitHandler>& type) {
    type.field("walkingPerson", &PersonHitHandler::walkingPerson)
        .required()
        .field("pickingSpot", &PersonHitHandler::pickingSpot)
        .required()
        .field("cutSceneCam", &PersonHitHandler::cutSceneCam)
        .required()
        .field("wheelAnims", &PersonHitHandler::wheelAnims)
        .field("hitDelay", &PersonHitHandler::hitDelay)
        .field("walkingDelay", &PersonHitHandler::walkingDelay)
        .field("realInjuredPerson", &PersonHitHandler::realInjuredPerson)
        .required()
        .field("trafficCar", &PersonHitHandler::trafficCar)
        .required()
        .validate(&PersonHitHandler::validate);
}

ENGINE_COMPONENT(PersonHitHandler);
