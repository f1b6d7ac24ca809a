#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {

// Base of the UI elements: where the window front end draws them and takes pointer input.
class UiElement : public Component {
public:
    glm::vec4 rect{0.0f}; // x, y, width, height in screen pixels from the top left

protected:
    template <class T> static void describeRect(TypeBuilder<T>& b) {
        b.template field<glm::vec4>("rect", &UiElement::rect);
    }
};

} // namespace engine
