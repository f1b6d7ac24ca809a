#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The robot battle of its level: announces its kill target and asks for the objective.
class RobotBattleHandler : public engine::Component {
public:
    using EnemiesCount = engine::Channel<int>;
    using ShowObjective = engine::Channel<>;
    static inline EnemiesCount SetEnemiesToKill{"RobotBattleHandler.SetEnemiesToKill"};
    static inline ShowObjective ShowLevelObjective{"RobotBattleHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<RobotBattleHandler>& type);
};
