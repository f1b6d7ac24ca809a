/*
 * Lowers the overlay's alpha step by step in a routine started once, until it reaches zero or the
 * image is gone.
 */
#include "frontend/LoadingHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"

ENGINE_COMPONENT(LoadingHandler);

void LoadingHandler::describe(engine::TypeBuilder<LoadingHandler>& t) {
    t.field("LoadingLayer", &LoadingHandler::LoadingLayer)
        .field("alphaDecreaseAmount", &LoadingHandler::alphaDecreaseAmount);
}

void LoadingHandler::onStart() {
    startRoutine(Fade());
}

engine::Routine LoadingHandler::Fade() {
    while (engine::Image* layer = LoadingLayer.get()) {
        if (layer->color.a <= 0)
            co_return;
        // At the default 0.1, a layer starting at alpha 1 takes about ten steps, roughly half a
        // second.
        layer->color.a -= alphaDecreaseAmount;
        co_await engine::wait(0.05);
    }
}
