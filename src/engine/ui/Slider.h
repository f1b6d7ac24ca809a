#pragma once
#include "engine/ui/UiElement.h"

namespace engine {

// A value between minValue and maxValue the player drags.
class Slider : public UiElement {
public:
    static void describe(TypeBuilder<Slider>& b);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Raised when setValue changes the value; bindings to float operations that leave their
    // argument out get the new value.
    Event onValueChanged;

    float value() const; // within minValue..maxValue
    void setValue(float value);

    // A pointer down on it, or dragged while held, sets the value from its x across the rect.
    bool takesPointer() const override { return isActiveAndEnabled(); }
    void pointerDown(glm::vec2 point) override { slideTo(point); }
    void pointerDrag(glm::vec2 point) override { slideTo(point); }

private:
    void slideTo(glm::vec2 point);

    float value_ = 0.0f; // as the scene set it; value() keeps it in range
};

} // namespace engine
