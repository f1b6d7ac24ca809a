#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A material shared by the meshes that name its object: a colour and a main texture by name.
class Material : public Component {
public:
    static void describe(TypeBuilder<Material>& b);

    glm::vec4 color{1.0f};
    std::string mainTexture;
};

} // namespace engine
