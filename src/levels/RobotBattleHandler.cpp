/*
 * Plays an opening scene as a timed routine, then starts a wave of enemies; ManageEnemies starts
 * further waves without the scene. Each wave has two steps that share member state:
 * SelectSpawnPositions settles the count and the point indices, and SpawnEnemy turns them into
 * objects, so the selection has to run first. The indices and count of a wave are kept for the
 * next one to compare against. validate checks the bounds and the spawn points that both steps
 * depend on.
 */
#include "levels/RobotBattleHandler.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/ComponentCheck.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"

#include <algorithm>
#include <cstddef>
#include <string>

void RobotBattleHandler::onStart() {
    startRoutine(HandlerCutScene());
}

// The two waits add up: with group2ActiveTime 3 and cutSceneLength 5, the second group appears
// after 3 seconds and the enemies after 8.
engine::Routine RobotBattleHandler::HandlerCutScene() {
    engine::setActive(liveEnvironment, false);
    engine::setActive(traffic, false);
    co_await engine::wait(group2ActiveTime);
    for (const auto& object : group2Objects)
        engine::setActive(object, true);
    co_await engine::wait(cutSceneLength);
    // The wave is created before the cut scene object is switched off and before the live
    // surroundings return, so the enemies are already in place when play begins.
    SelectSpawnPositions();
    SpawnEnemy();
    engine::setActive(cutScene, false);
    if (!ShowLevelObjective.empty())
        ShowLevelObjective.raise();
    engine::setActive(liveEnvironment, true);
    engine::setActive(traffic, true);
}

// The upper bound is exclusive, hence the minus 1: bounds 1 and 5 give 4. With equal bounds such
// as 3 and 3 the subtraction would give 2, so the minimum wins and the result is 3.
int RobotBattleHandler::largestWave() const {
    return std::max(minimumEnemiesToSpawn, maximumEnemiesToSpawn - 1);
}

int RobotBattleHandler::drawSpawnIndex() {
    return random().range(0, static_cast<int>(spawnPositions.size()));
}

// Looks only at the first previousCount entries, because the vector never shrinks and may still
// hold indices from an older, larger wave. The caller must keep previousCount within the vector's
// size.
bool RobotBattleHandler::matchesPreviousWave(int index, int previousCount) const {
    for (int j = 0; j < previousCount; ++j)
        if (lastSpawnPosition[static_cast<std::size_t>(j)] == index)
            return true;
    return false;
}

// With every point taken by the previous wave no draw could avoid it, so the draw keeps the
// first index it gets.
bool RobotBattleHandler::previousWaveUsesEveryPoint(int previousCount) const {
    // With three points and a previous wave of 0, 2, 0, index 1 is unmatched and the answer is
    // false. Without spawn points the loop does not run and the answer is true.
    for (int index = 0; index < static_cast<int>(spawnPositions.size()); ++index)
        if (!matchesPreviousWave(index, previousCount))
            return false;
    return true;
}

// Only the first enemy of a wave avoids the previous wave's points: the flag that drives the
// comparison is set true once per wave, and the first free draw clears it.
void RobotBattleHandler::SelectSpawnPositions() {
    positionMatched = true;
    numberOfEnemiesToSpawn = random().range(minimumEnemiesToSpawn, maximumEnemiesToSpawn);
    const auto wave = static_cast<std::size_t>(std::max(numberOfEnemiesToSpawn, 0));
    // Both vectors only grow. New entries of lastSpawnPosition start at -1, which equals no spawn
    // index, so on a first wave the comparison finds no match.
    if (newPositions.size() < wave)
        newPositions.resize(wave, 0);
    if (lastSpawnPosition.size() < wave)
        lastSpawnPosition.resize(wave, -1);
    // The count and the vector are separate described fields and may disagree, so the clamp keeps
    // the comparison inside the vector.
    const int previousCount =
        std::clamp(lastEnemiesCount, 0, static_cast<int>(lastSpawnPosition.size()));
    const bool avoidable = previousCount >= 1 && !previousWaveUsesEveryPoint(previousCount);
    for (std::size_t i = 0; i < wave; ++i) {
        newPositions[i] = drawSpawnIndex();
        // Redraws until the index is free. Suppose the previous wave used 0 and 1 of three points:
        // draws of 1 and 0 are rejected, and 2 clears the flag. The avoidable test guarantees that
        // a free point exists; without it this loop could run forever.
        while (avoidable && positionMatched) {
            positionMatched = matchesPreviousWave(newPositions[i], previousCount);
            if (positionMatched)
                newPositions[i] = drawSpawnIndex();
        }
    }
    // Must follow the draws, since they compare against the old contents. The resize above ensures
    // room for the whole wave.
    std::copy_n(newPositions.begin(), wave, lastSpawnPosition.begin());
    lastEnemiesCount = numberOfEnemiesToSpawn;
    if (!SetEnemiesToKill.empty())
        SetEnemiesToKill.raise(numberOfEnemiesToSpawn);
}

// The copies go under the battle's level root, so they leave with the level.
void RobotBattleHandler::SpawnEnemy() {
    for (int i = 0; i < numberOfEnemiesToSpawn; ++i) {
        const int index = newPositions[static_cast<std::size_t>(i)];
        // The index is checked before use because newPositions can also be filled from outside,
        // and the object behind a valid index may no longer exist.
        engine::GameObject* point = index >= 0 && index < static_cast<int>(spawnPositions.size())
                                        ? spawnPositions[static_cast<std::size_t>(index)].get()
                                        : nullptr;
        if (!point) {
            log().write(gameObject().path() + ": spawn point " + std::to_string(index) +
                        " is gone or unknown; its enemy is not spawned");
            continue;
        }
        engine::instantiate(engine(), enemyPrefab, gameObject().parent(),
                            point->transform().position(), point->transform().rotation());
    }
}

void RobotBattleHandler::ManageEnemies() {
    SelectSpawnPositions();
    SpawnEnemy();
}

void RobotBattleHandler::validate(const RobotBattleHandler& battle,
                                  const engine::ComponentCheck& check) {
    if (battle.minimumEnemiesToSpawn < 0)
        check.fail("minimumEnemiesToSpawn", "a wave cannot be below 0");
    if (battle.maximumEnemiesToSpawn < battle.minimumEnemiesToSpawn)
        check.fail("maximumEnemiesToSpawn", "below minimumEnemiesToSpawn (" +
                                                std::to_string(battle.minimumEnemiesToSpawn) + ")");
    if (battle.spawnPositions.empty())
        check.fail("spawnPositions", "no spawn points");
    if (const auto item = check.nullItem("spawnPositions"))
        check.fail("spawnPositions", "item " + std::to_string(*item) + " is null");
    // The worst case is tested, not a drawn count: bounds 1 and 5 with three points fail, because
    // a wave may reach 4.
    const int largest = battle.largestWave();
    if (static_cast<int>(battle.spawnPositions.size()) < largest)
        check.fail("spawnPositions", std::to_string(battle.spawnPositions.size()) +
                                         " spawn points for a wave of up to " +
                                         std::to_string(largest));
}

void RobotBattleHandler::describe(engine::TypeBuilder<RobotBattleHandler>& type) {
    type.field("enemyPrefab", &RobotBattleHandler::enemyPrefab)
        .required()
        .field("spawnPositions", &RobotBattleHandler::spawnPositions)
        .field("minimumEnemiesToSpawn", &RobotBattleHandler::minimumEnemiesToSpawn)
        .field("maximumEnemiesToSpawn", &RobotBattleHandler::maximumEnemiesToSpawn)
        .field("lastSpawnPosition", &RobotBattleHandler::lastSpawnPosition)
        .field("numberOfEnemiesToSpawn", &RobotBattleHandler::numberOfEnemiesToSpawn)
        .field("newPositions", &RobotBattleHandler::newPositions)
        .field("positionMatched", &RobotBattleHandler::positionMatched)
        .field("lastEnemiesCount", &RobotBattleHandler::lastEnemiesCount)
        .field("cutScene", &RobotBattleHandler::cutScene)
        .field("group2ActiveTime", &RobotBattleHandler::group2ActiveTime)
        .field("cutSceneLength", &RobotBattleHandler::cutSceneLength)
        .field("group2Objects", &RobotBattleHandler::group2Objects)
        .field("liveEnvironment", &RobotBattleHandler::liveEnvironment)
        .field("traffic", &RobotBattleHandler::traffic)
        .op("ManageEnemies", &RobotBattleHandler::ManageEnemies)
        .validate(&RobotBattleHandler::validate);
}

ENGINE_COMPONENT(RobotBattleHandler);
