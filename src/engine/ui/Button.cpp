/*
 * Tracks one hold in pressed_ and turns presses, releases and cancels into the button's events.
 * press() opens the hold; release(), cancel() or onDeactivate() closes it. Each of them updates
 * pressed_ before firing, so a binding that calls back into the button sees the new state.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/GameObject.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& b) {
    describeRect(b);
    b.field("interactable", &Button::interactable_)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("onClick", &Button::onClick)
        .op("setInteractable", &Button::setInteractable);
}

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable)
        pressed_ = false;
}

bool Button::usable() const {
    return interactable_ && isActiveAndEnabled();
}

bool Button::press() {
    if (!usable())
        return false;
    pressed_ = true;
    onPress.invoke();
    return true;
}

bool Button::release() {
    if (!usable())
        return false;
    // Kept from before the reset, because the click depends on it: a release() with no press
    // before it fires onRelease alone.
    const bool wasPressed = pressed_;
    pressed_ = false;
    onRelease.invoke();
    // A release binding may have hidden the control or switched it off.
    if (wasPressed && usable())
        onClick.invoke();
    return true;
}

void Button::onDeactivate() {
    if (!pressed_)
        return;
    pressed_ = false;
    onRelease.invoke();
}

bool Button::cancel() {
    if (!usable())
        return false;
    pressed_ = false;
    onRelease.invoke();
    return true;
}

void Button::pointerUp(glm::vec2, bool over) {
    // release() and cancel() fire onRelease without looking at pressed_, so this check is what
    // stops an ended hold from ending twice.
    if (!pressed_)
        return;
    if (over)
        release();
    else
        cancel();
}

bool Button::click() {
    return press() && release();
}

ENGINE_COMPONENT(Button);

} // namespace engine
