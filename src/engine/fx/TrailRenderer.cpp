/*
 * Describes the trail's settings and its two setters to the component registry. The member
 * trailTime goes by "time" there, so scene data depends on that string and not on the member's
 * name.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& b) {
    b.field("time", &TrailRenderer::trailTime)
        .field("emitting", &TrailRenderer::emitting)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .op("setTime", &TrailRenderer::setTrailTime)
        .op("setEmitting", &TrailRenderer::setEmitting);
}

ENGINE_COMPONENT(TrailRenderer);

} // namespace engine
