#pragma once
#include "engine/scene/ComponentFields.h"
#include "engine/ui/UiElement.h"
#include "platform/input/JoystickControl.h"

#include <glm/glm.hpp>
#include <string>

// The on-screen movement stick: a finger put down on it and dragged feeds the movement axes
// ("Horizontal" right, "Vertical" up the screen), each -1 to 1, in proportion to how far the
// stick is pulled from the middle of its rectangle, up to `radius` pixels.
class OnScreenJoystick : public engine::UiElement, public platform::JoystickControl {
public:
    float radius = 80.0f; // pixels of pull for a full axis
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    static void describe(engine::TypeBuilder<OnScreenJoystick>& type);

    // Screen points in pixels from the top left, as the window reports touches.
    void press(glm::vec2 point);
    void drag(glm::vec2 point);
    void Release() override;
    bool held() const override { return held_; }
    glm::vec2 stick() const { return stick_; }

    bool takesPointer() const override { return isActiveAndEnabled(); }
    void pointerDown(glm::vec2 point) override { press(point); }
    void pointerDrag(glm::vec2 point) override { drag(point); }
    void pointerUp(glm::vec2, bool) override {
        if (held_)
            Release();
    }

    // A stick hidden while held lets go, so no movement outlives it.
    void onDeactivate() override;

private:
    void feed(glm::vec2 point);

    glm::vec2 stick_{0.0f};
    bool held_ = false;
};
