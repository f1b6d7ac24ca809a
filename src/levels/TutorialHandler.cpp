#include "levels/TutorialHandler.h"

#include "engine/scene/ComponentRegistry.h"

void TutorialHandler::describe(engine::TypeBuilder<TutorialHandler>&) {}

ENGINE_COMPONENT(TutorialHandler);
