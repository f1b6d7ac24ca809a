/*
 * Registers the component and binds its effect switch and strength to the field names scene data
 * uses.
 */
#include "platform/postfx/PostProcessStack.h"

#include "engine/scene/ComponentRegistry.h"

void PostProcessStack::describe(engine::TypeBuilder<PostProcessStack>& type) {
    type.field("chromaticAberration", &PostProcessStack::chromaticAberration)
        .field("chromaticIntensity", &PostProcessStack::chromaticIntensity);
}

ENGINE_COMPONENT(PostProcessStack);
