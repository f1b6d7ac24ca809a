/*
 * Moves the station scene from staged actors to playable ones. Activation raises the objective and
 * shows the real criminals; the scene-bound PoliceStationHandling starts the routine that does the
 * full swap and raises the objective again. The officer objects are touched on dual levels, and
 * the level number decides how they are treated.
 */
#include "levels/HiestHandler.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "state/GameConstants.h"

namespace {
// Contract levels where the officer survives; on the first the staged officers also stay.
constexpr int kOfficersStayLevel = 12;
constexpr int kOfficerSpareLevel = 13;
} // namespace

void HiestHandler::onActivate() {
    ShowLevelObjective.raise();
    engine::setActive(realCriminals, true);
}

void HiestHandler::PoliceStationHandling() {
    startRoutine(StationRoutine());
}

engine::Routine HiestHandler::StationRoutine() {
    // Read once before the wait, so the shot and the later officer swap are decided by the same
    // level number.
    const int level = GameConstants::currentLevel;
    engine::setActive(realCriminals, true);
    // On a dual level 5 the officer is shot; on 12 and 13 the clip is not played.
    if (isDualLevel && level != kOfficersStayLevel && level != kOfficerSpareLevel)
        if (engine::ClipPlayer* officer = OfficerToDie.get())
            officer->play("GotShot");
    // Yields once, so the clip is started before the camera and the staged actors go.
    co_await engine::wait(0);
    engine::setActive(cutSceneCam, false);
    engine::setActive(dummyCriminals, false);
    engine::setActive(realCriminals, true);
    ShowLevelObjective.raise();
    if (isDualLevel) {
        // On level 12 staged and real officers are both left on; on 13 the staged ones hide
        // although nobody was shot.
        if (level != kOfficersStayLevel)
            engine::setActive(dummyOfficers, false);
        engine::setActive(realOfficers, true);
    }
}

void HiestHandler::ShowPickingPosition() {
    engine::setActive(pickingPosition, true);
}

void HiestHandler::SetSound(bool) {}

void HiestHandler::validate(const HiestHandler& handler, const engine::ComponentCheck& check) {
    if (!handler.isDualLevel)
        return;
    // These fields are not marked required in describe, because a level that is not dual may leave
    // them unset; this check demands them for dual levels.
    for (const char* field : {"dummyOfficers", "realOfficers", "OfficerToDie"})
        if (!check.isSet(field))
            check.fail(field, "required by a dual HiestHandler but not set");
}

void HiestHandler::describe(engine::TypeBuilder<HiestHandler>& type) {
    type.field("cutSceneCam", &HiestHandler::cutSceneCam)
        .required()
        .field("dummyCriminals", &HiestHandler::dummyCriminals)
        .required()
        .field("realCriminals", &HiestHandler::realCriminals)
        .required()
        .field("delayTime", &HiestHandler::delayTime)
        .field("isDualLevel", &HiestHandler::isDualLevel)
        .field("dummyOfficers", &HiestHandler::dummyOfficers)
        .field("realOfficers", &HiestHandler::realOfficers)
        .field("pickingPosition", &HiestHandler::pickingPosition)
        .required()
        .field("OfficerToDie", &HiestHandler::OfficerToDie)
        .validate(&HiestHandler::validate)
        .op("PoliceStationHandling", &HiestHandler::PoliceStationHandling)
        .op("ShowPickingPosition", &HiestHandler::ShowPickingPosition)
        .op("SetSound", &HiestHandler::SetSound);
}

ENGINE_COMPONENT(HiestHandler);
