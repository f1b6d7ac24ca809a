#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class Image;
}

// Fades the full-screen loading overlay out after a load.
class LoadingHandler : public engine::Component {
public:
    engine::Ref<engine::Image> LoadingLayer;
    float alphaDecreaseAmount = 0.1f;

    void onStart() override;
    static void describe(engine::TypeBuilder<LoadingHandler>& type);

private:
    engine::Routine Fade();
};
