#include "platform/input/TouchPad.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

void TouchPad::press(glm::vec2 point) {
    if (!isActiveAndEnabled())
        return;
    held_ = true;
    last_ = point;
}

void TouchPad::drag(glm::vec2 point) {
    if (!held_)
        return;
    feed(std::clamp((point.x - last_.x) / pixelsPerUnit, -1.0f, 1.0f));
    last_ = point;
}

void TouchPad::release() {
    held_ = false;
    if (feeding_)
        feed(0.0f);
}

// Touches arrive in the input phase and reads happen in the frame phase, so the travel of a
// frame is cleared once they are done.
void TouchPad::onLateFrame() {
    if (feeding_)
        feed(0.0f);
}

void TouchPad::onDeactivate() {
    release();
}

void TouchPad::feed(float value) {
    engine().input().setAxis(axisName, value);
    feeding_ = value != 0.0f;
}

void TouchPad::describe(engine::TypeBuilder<TouchPad>& type) {
    describeRect(type);
    type.field("pixelsPerUnit", &TouchPad::pixelsPerUnit)
        .positive()
        .field("axisName", &TouchPad::axisName);
}

ENGINE_COMPONENT(TouchPad);
