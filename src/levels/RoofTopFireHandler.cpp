#include "levels/RoofTopFireHandler.h"

#include "engine/scene/ComponentRegistry.h"

void RoofTopFireHandler::describe(engine::TypeBuilder<RoofTopFireHandler>&) {}

ENGINE_COMPONENT(RoofTopFireHandler);
