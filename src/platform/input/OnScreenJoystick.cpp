/*
 * Turns pointer positions into a stick vector inside the unit circle and writes it to two input
 * axes. A press opens the hold, drags count only while it lasts, and Release ends it and zeroes
 * both axes.
 */
#include "platform/input/OnScreenJoystick.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

#include <glm/geometric.hpp>

void OnScreenJoystick::press(glm::vec2 point) {
    if (!isActiveAndEnabled())
        return;
    held_ = true;
    feed(point);
}

void OnScreenJoystick::drag(glm::vec2 point) {
    if (held_)
        feed(point);
}

void OnScreenJoystick::Release() {
    held_ = false;
    stick_ = glm::vec2(0.0f);
    engine().input().setAxis(horizontalAxis, 0.0f);
    engine().input().setAxis(verticalAxis, 0.0f);
}

void OnScreenJoystick::onDeactivate() {
    // An idle stick leaves the axes untouched when hidden, so values from another source survive.
    if (held_)
        Release();
}

// Screen y grows downwards, the stick's up is forward.
void OnScreenJoystick::feed(glm::vec2 point) {
    const glm::vec2 middle{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
    // With a radius of 80, a point 40 pixels above the middle gives (0, -0.5), which becomes 0.5
    // forward; pulls beyond the radius keep their direction at length 1.
    glm::vec2 pull = (point - middle) / radius;
    if (const float length = glm::length(pull); length > 1.0f)
        pull /= length;
    stick_ = {pull.x, -pull.y};
    engine().input().setAxis(horizontalAxis, stick_.x);
    engine().input().setAxis(verticalAxis, stick_.y);
}

void OnScreenJoystick::describe(engine::TypeBuilder<OnScreenJoystick>& type) {
    describeRect(type);
    type.field("radius", &OnScreenJoystick::radius)
        .positive()
        .field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
        .field("verticalAxis", &OnScreenJoystick::verticalAxis)
        .op("Release", &OnScreenJoystick::Release);
}

ENGINE_COMPONENT(OnScreenJoystick);
