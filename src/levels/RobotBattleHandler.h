#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {
class ComponentCheck;
}

// The robot battle of its level: an opening scene, then a wave of a random number of enemy
// robots at randomly chosen spawn points, announced as the level's kill target. Kills are not
// counted here; they reach the gameplay controller through the enemies' own death reports.
class RobotBattleHandler : public engine::Component {
public:
    engine::TemplateRef enemyPrefab;
    std::vector<engine::Ref<engine::GameObject>> spawnPositions;
    int minimumEnemiesToSpawn = 1;      // inclusive
    int maximumEnemiesToSpawn = 2;      // exclusive
    std::vector<int> lastSpawnPosition; // the previous wave's spawn-point indices
    int numberOfEnemiesToSpawn = 0;
    std::vector<int> newPositions; // this wave's spawn-point indices
    bool positionMatched = false;
    int lastEnemiesCount = 1; // valid entries of lastSpawnPosition
    engine::Ref<engine::GameObject> cutScene;
    float group2ActiveTime = 0.0f;
    float cutSceneLength = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> group2Objects;
    engine::Ref<engine::GameObject> liveEnvironment;
    engine::Ref<engine::GameObject> traffic;

    using EnemiesCount = engine::Channel<int>;
    using ShowObjective = engine::Channel<>;
    static inline EnemiesCount SetEnemiesToKill{"RobotBattleHandler.SetEnemiesToKill"};
    static inline ShowObjective ShowLevelObjective{"RobotBattleHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<RobotBattleHandler>& type);
    // Reversed bounds, no spawn points, or fewer of them than the largest wave fail the load.
    static void validate(const RobotBattleHandler& battle, const engine::ComponentCheck& check);

    void onStart() override;

    void SelectSpawnPositions();
    void SpawnEnemy();
    void ManageEnemies();

    // The largest wave the bounds allow.
    int largestWave() const;

private:
    engine::Routine HandlerCutScene();
    int drawSpawnIndex();
    bool matchesPreviousWave(int index, int previousCount) const;
    bool previousWaveUsesEveryPoint(int previousCount) const;
};
