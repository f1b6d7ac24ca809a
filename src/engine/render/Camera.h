#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

// A view of the scene; the window front end renders the enabled ones.
class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& b);

    float fieldOfView = 60.0f; // vertical, degrees
};

} // namespace engine
