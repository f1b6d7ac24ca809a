#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentCheck.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Anchors.h"

#include <glm/glm.hpp>
#include <vector>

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
    // Where the rect's edges go when the screen is wider or taller than 16:9: fractions of the
    // screen (0,0 top left, 1,1 bottom right). Of the reference width (height) the screen adds,
    // the left (top) edge moves by anchorMin's share and the right (bottom) edge by anchorMax's.
    // The centre keeps the 16:9 layout centred. Lists of two because scene files set them so.
    std::vector<float> anchorMin{0.5f, 0.5f};
    std::vector<float> anchorMax{0.5f, 0.5f};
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

    // The anchors as points; scene loads check they hold two numbers, code must keep them so.
    glm::vec2 anchorLow() const { return anchorPoint(anchorMin); }
    glm::vec2 anchorHigh() const { return anchorPoint(anchorMax); }

protected:
    // Also installs the anchors' load check: a type with its own check calls checkAnchors in it.
    template <class T> static void describeRect(TypeBuilder<T>& b) {
        b.template field<glm::vec4>("rect", &UiElement::rect);
        b.template field<bool>("blocksPointer", &UiElement::blocksPointer);
        b.template field<std::vector<float>>("anchorMin", &UiElement::anchorMin);
        b.template field<std::vector<float>>("anchorMax", &UiElement::anchorMax);
        b.validate(&UiElement::checkAnchors<T>);
    }

    template <class T> static void checkAnchors(const T& element, const ComponentCheck& check) {
        engine::checkAnchors(element.anchorMin, element.anchorMax, check);
    }
};

} // namespace engine
