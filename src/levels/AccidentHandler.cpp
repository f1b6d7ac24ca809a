#include "levels/AccidentHandler.h"

#include "engine/scene/ComponentRegistry.h"

void AccidentHandler::describe(engine::TypeBuilder<AccidentHandler>&) {}

ENGINE_COMPONENT(AccidentHandler);
