#include "engine/render/MeshRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .op("setEnabled", &Component::setEnabled);
}

ENGINE_COMPONENT(MeshRenderer);

} // namespace engine
