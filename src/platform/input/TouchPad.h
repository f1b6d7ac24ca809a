#pragma once
#include "engine/scene/ComponentFields.h"
#include "engine/ui/UiElement.h"

#include <glm/glm.hpp>
#include <string>

// The touch pad: a finger dragged across it feeds "Horizontal_Touch" with its sideways travel of
// the frame, `pixelsPerUnit` pixels making a full axis (-1 to 1). A finger held still or lifted
// feeds 0; a value the pad did not feed (a device's own) is left alone.
class TouchPad : public engine::UiElement {
public:
    float pixelsPerUnit = 20.0f;
    std::string axisName = "Horizontal_Touch";

    static void describe(engine::TypeBuilder<TouchPad>& type);

    void press(glm::vec2 point);
    void drag(glm::vec2 point);
    void release();
    bool held() const { return held_; }

    bool takesPointer() const override { return isActiveAndEnabled(); }
    void pointerDown(glm::vec2 point) override { press(point); }
    void pointerDrag(glm::vec2 point) override { drag(point); }
    void pointerUp(glm::vec2, bool) override {
        if (held_)
            release();
    }

    void onLateFrame() override;
    void onDeactivate() override;

private:
    void feed(float value);

    glm::vec2 last_{0.0f};
    bool held_ = false;
    bool feeding_ = false; // the axis holds a value of ours
};
