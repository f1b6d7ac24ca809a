#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {

// Base of the UI elements: where the window front end draws them and takes pointer input.
//
// Pointer hooks (reference coordinates, see PointerRouter): an element that takesPointer()
// gets pointerDown when a pointer goes down on it, pointerDrag while that pointer moves, and
// pointerUp when it lets go, `over` telling whether it let go inside the rectangle. An element
// that goes inactive while held gets no more calls: its onDeactivate ends the hold.
class UiElement : public Component {
public:
    glm::vec4 rect{0.0f}; // x, y, width, height in reference pixels from the top left
    // Stops pointers over its rectangle from reaching what lies under it (dialog backgrounds).
    bool blocksPointer = false;

    bool contains(glm::vec2 point) const {
        return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.z &&
               point.y < rect.y + rect.w;
    }

    virtual bool takesPointer() const { return false; }
    virtual void pointerDown(glm::vec2) {}
    virtual void pointerDrag(glm::vec2) {}
    virtual void pointerUp(glm::vec2, bool /*over*/) {}

protected:
    template <class T> static void describeRect(TypeBuilder<T>& b) {
        b.template field<glm::vec4>("rect", &UiElement::rect);
        b.template field<bool>("blocksPointer", &UiElement::blocksPointer);
    }
};

} // namespace engine
