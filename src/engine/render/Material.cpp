#include "engine/render/Material.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Material::describe(TypeBuilder<Material>& b) {
    b.field("color", &Material::color).field("mainTexture", &Material::mainTexture);
}

ENGINE_COMPONENT(Material);

} // namespace engine
