/*
 * Describes the per-level data that LevelHandler reads from the root's component. No field is
 * marked required here, so a level may leave out what its type does not use, such as a pick-up
 * point.
 */
#include "levels/LevelModel.h"

#include "engine/scene/ComponentRegistry.h"

void LevelModel::describe(engine::TypeBuilder<LevelModel>& type) {
    type.field("isShootingLevel", &LevelModel::isShootingLevel)
        .field("isRescueLevel", &LevelModel::isRescueLevel)
        .field("objectiveText", &LevelModel::objectiveText)
        .field("startPosition", &LevelModel::startPosition)
        .field("pickingPosition", &LevelModel::pickingPosition)
        .field("criminalCount", &LevelModel::criminalCount)
        .field("isDualLevel", &LevelModel::isDualLevel)
        .field("enemySpawner", &LevelModel::enemySpawner)
        .field("check", &LevelModel::check);
}

ENGINE_COMPONENT(LevelModel);
