/*
 * Ends a transport level in two steps: the player's entry latches the spot and disables the
 * controller, then a routine waits, raises the completion and hides the figure.
 */
#include "levels/FinalSpotHandler.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/PointTouch.h"
#include "platform/character/ThirdPersonController.h"

namespace {
constexpr double kCompletionDelay = 2.0;
}

void FinalSpotHandler::onTriggerEnter(engine::Collider& other) {
    if (once || !PointTouch::isPlayer(other))
        return;
    once = true;
    // The controller is looked up on the body because the touching collider may sit on a child
    // object.
    if (auto* controller = PointTouch::bodyOf(other).getComponent<ThirdPersonController>())
        controller->setEnabled(false);
    startRoutine("complete", complete());
}

engine::Routine FinalSpotHandler::complete() {
    co_await engine::wait(kCompletionDelay);
    if (!LevelCompleteHandler.empty())
        LevelCompleteHandler.raise();
    PointTouch::hideFigure(gameObject(), 1, log());
}

void FinalSpotHandler::describe(engine::TypeBuilder<FinalSpotHandler>& type) {
    type.field("once", &FinalSpotHandler::once);
}

ENGINE_COMPONENT(FinalSpotHandler);
