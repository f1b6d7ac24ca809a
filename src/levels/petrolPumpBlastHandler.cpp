#include "levels/petrolPumpBlastHandler.h"

#include "engine/scene/ComponentRegistry.h"

void petrolPumpBlastHandler::describe(engine::TypeBuilder<petrolPumpBlastHandler>&) {}

ENGINE_COMPONENT(petrolPumpBlastHandler);
