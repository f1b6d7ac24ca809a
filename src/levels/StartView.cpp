/*
 * Copies the pose of the current level's entry in views to its own transform on each activation,
 * and leaves the transform alone if there is none.
 */
#include "levels/StartView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "state/GameConstants.h"

void StartView::onActivate() {
    const int level = GameConstants::currentLevel;
    // With three views, levels 0 to 2 pass; 3 and -1 return before the indexing.
    if (level < 0 || static_cast<std::size_t>(level) >= views.size())
        return;
    const engine::GameObject* view = views[static_cast<std::size_t>(level)].get();
    if (!view)
        return;
    engine::Transform& camera = transform();
    camera.setPosition(view->transform().position());
    camera.setRotation(view->transform().rotation());
}

void StartView::describe(engine::TypeBuilder<StartView>& type) {
    type.field("views", &StartView::views);
}

ENGINE_COMPONENT(StartView);
