#include "engine/fx/TrailRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& b) {
    b.field("time", &TrailRenderer::trailTime)
        .field("emitting", &TrailRenderer::emitting)
        .op("setTime", &TrailRenderer::setTrailTime)
        .op("setEmitting", &TrailRenderer::setEmitting);
}

ENGINE_COMPONENT(TrailRenderer);

} // namespace engine
