#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <string>

namespace engine {

// Draws a mesh at its object; switched with setEnabled.
class MeshRenderer : public Component {
public:
    static void describe(TypeBuilder<MeshRenderer>& b);

    std::string mesh;
    std::string material;

    bool drawn() const { return isActiveAndEnabled(); }
};

} // namespace engine
