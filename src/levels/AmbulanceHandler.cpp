#include "levels/AmbulanceHandler.h"

#include "engine/scene/ComponentRegistry.h"

void AmbulanceHandler::describe(engine::TypeBuilder<AmbulanceHandler>&) {}

ENGINE_COMPONENT(AmbulanceHandler);
