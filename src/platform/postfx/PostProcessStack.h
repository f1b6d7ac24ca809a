#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// A camera's post-processing stack; the game switches only its chromatic-aberration effect.
class PostProcessStack : public engine::Component {
public:
    bool chromaticAberration = false; // enabled flag of the effect
    float chromaticIntensity = 0.6f;  // what the window front end draws when enabled

    static void describe(engine::TypeBuilder<PostProcessStack>& type);
};
