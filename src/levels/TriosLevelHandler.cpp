#include "levels/TriosLevelHandler.h"

#include "engine/scene/ComponentRegistry.h"

void TriosLevelHandler::describe(engine::TypeBuilder<TriosLevelHandler>&) {}

ENGINE_COMPONENT(TriosLevelHandler);
