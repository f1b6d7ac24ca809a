#include "levels/HiestHandler.h"

#include "engine/scene/ComponentRegistry.h"

void HiestHandler::describe(engine::TypeBuilder<HiestHandler>&) {}

ENGINE_COMPONENT(HiestHandler);
