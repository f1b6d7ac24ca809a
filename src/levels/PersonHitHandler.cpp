#include "levels/PersonHitHandler.h"

#include "engine/scene/ComponentRegistry.h"

void PersonHitHandler::describe(engine::TypeBuilder<PersonHitHandler>&) {}

ENGINE_COMPONENT(PersonHitHandler);
