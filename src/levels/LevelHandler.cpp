/*
 * Reads the current level's record on activation, copies its settings into this component, and
 * starts three independent timers. Those timers announce the level through static channels and, by
 * way of SetGame and spawn, activate the level root before the start position is sent. With no
 * record found, nothing is started.
 */
#include "levels/LevelHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/GameConstants.h"

#include <string>

namespace {
constexpr double kAnnouncementDelay = 2.0;
constexpr double kPlayDelay = 5.0;
constexpr double kObjectiveDelay = 10.0;
} // namespace

LevelModel* LevelHandler::currentRecord() const {
    // Tested before the cast, since a negative number would turn into a huge unsigned child index.
    if (currentLevel < 0)
        return nullptr;
    engine::GameObject* root = gameObject().child(static_cast<std::size_t>(currentLevel));
    return root ? root->getComponent<LevelModel>() : nullptr;
}

void LevelHandler::onActivate() {
    currentLevel = GameConstants::currentLevel;
    const std::string level = std::to_string(currentLevel);
    // Logged without returning: such a level still announces its type, shows its root and sends
    // its start position. A level equal to TotalLevels is not affected.
    if (currentLevel > GameConstants::TotalLevels)
        log().write("Contract level " + level + ": no pick-up point or kill target announced");

    // The root is kept apart from the record so that the log can tell a missing child from a child
    // without a LevelModel.
    engine::GameObject* root =
        currentLevel >= 0 ? gameObject().child(static_cast<std::size_t>(currentLevel)) : nullptr;
    const LevelModel* record = root ? root->getComponent<LevelModel>() : nullptr;
    if (!record) {
        log().write("Level " + level + " does not start: " +
                    (root ? root->path() + " has no LevelModel"
                          : gameObject().path() + " has no child number " + level));
        return;
    }
    // The timers below work from these copies, so they must be filled in before the routines
    // start.
    startPosition = record->startPosition;
    isShootingLevel = record->isShootingLevel;
    isRescueLevel = record->isRescueLevel;
    isDualLevel = record->isDualLevel;
    objectiveText = record->objectiveText;

    // Started in this order; the order decides who runs first when two are due in one frame.
    startRoutine("AddDelay", AddDelay());
    startRoutine("ObjectiveTimer", ObjectiveTimer());
    startRoutine("StartGamePlay", StartGamePlay());
}

engine::Routine LevelHandler::AddDelay() {
    co_await engine::wait(kAnnouncementDelay);
    // The flags are tested separately, so a record with several set raises several types in turn;
    // shooting plus dual raises 1, then 3.
    if (isShootingLevel)
        SetLevelType.raise(1);
    if (isRescueLevel)
        SetLevelType.raise(2);
    if (isDualLevel)
        SetLevelType.raise(3);
    if (currentLevel <= GameConstants::TotalLevels)
        SetPickingPosition();
}

void LevelHandler::SetPickingPosition() {
    // Looked up again because this method is also a scene operation and can be called apart from
    // the timer.
    const LevelModel* record = currentRecord();
    if (!record)
        return;
    // Rescue is tested first and wins: a record that is both rescue and dual announces no kill
    // target. A dual one announces its pick-up point, then its kill target; a plain shooting one
    // sends the target alone.
    if (isRescueLevel) {
        pickUpPosition = record->pickingPosition;
        SetPickUpPosition.raise(pickUpPosition.get());
    } else if (isShootingLevel || isDualLevel) {
        criminalsToKill = record->criminalCount;
        if (isDualLevel) {
            pickUpPosition = record->pickingPosition;
            SetPickUpPosition.raise(pickUpPosition.get());
        }
        SetEnemiesToKill.raise(criminalsToKill);
    }
}

engine::Routine LevelHandler::ObjectiveTimer() {
    co_await engine::wait(kObjectiveDelay);
    SetObjectiveText();
}

void LevelHandler::SetObjectiveText() {
    SetLevelObjectiveText.raise(objectiveText);
}

engine::Routine LevelHandler::StartGamePlay() {
    co_await engine::wait(kPlayDelay);
    startRoutine("SetGame", SetGame());
}

engine::Routine LevelHandler::SetGame() {
    log().write("SetGame");
    // A wait of 0 resumes a frame later, so this step falls just after the 5 s mark.
    co_await engine::wait(0);
    if (isShootingLevel || isDualLevel)
        ShowWeaponary.raise();
    levelModel = currentRecord();
    if (levelModel)
        levelModel->gameObject().setActive(true);
    // Placement goes in its own routine with another one-frame wait, so the level root is active
    // before listeners receive the start position.
    startRoutine("spawn", spawn());
}

engine::Routine LevelHandler::spawn() {
    co_await engine::wait(0);
    SpawnAtStartPosition();
}

void LevelHandler::SpawnAtStartPosition() {
    SetStartPosition.raise(startPosition.get());
}

void LevelHandler::describe(engine::TypeBuilder<LevelHandler>& type) {
    type.field("levelModel", &LevelHandler::levelModel)
        .field("robotBattleLevelModel", &LevelHandler::robotBattleLevelModel)
        .field("currentLevel", &LevelHandler::currentLevel)
        .field("isShootingLevel", &LevelHandler::isShootingLevel)
        .field("isRescueLevel", &LevelHandler::isRescueLevel)
        .field("isDualLevel", &LevelHandler::isDualLevel)
        .field("objectiveText", &LevelHandler::objectiveText)
        .field("startPosition", &LevelHandler::startPosition)
        .field("pickUpPosition", &LevelHandler::pickUpPosition)
        .field("criminalsToKill", &LevelHandler::criminalsToKill)
        .op("SetObjectiveText", &LevelHandler::SetObjectiveText)
        .op("SetPickingPosition", &LevelHandler::SetPickingPosition)
        .op("SpawnAtStartPosition", &LevelHandler::SpawnAtStartPosition);
}

ENGINE_COMPONENT(LevelHandler);
