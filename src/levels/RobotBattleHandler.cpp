#include "levels/RobotBattleHandler.h"

#include "engine/scene/ComponentRegistry.h"

void RobotBattleHandler::describe(engine::TypeBuilder<RobotBattleHandler>&) {}

ENGINE_COMPONENT(RobotBattleHandler);
