#pragma once
#include "engine/ui/UiElement.h"

namespace engine {

// A control the player presses. press, release and click refuse (false, nothing fired) when
// it is not interactable or not active in the hierarchy.
class Button : public UiElement {
public:
    static void describe(TypeBuilder<Button>& b);

    Event onPress;
    Event onRelease;
    Event onClick; // a release over the control after a press

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool pressed() const { return pressed_; }

    bool press();   // fires onPress
    bool release(); // fires onRelease, then onClick if it was pressed and still can be used
    bool click();   // press and release at once
    // Fires onRelease without the click: a press dragged off the control before it let go.
    bool cancel();

    // A pointer presses it; letting go over it releases (and clicks), elsewhere cancels. A
    // hold that already ended (hidden meanwhile) is not ended twice.
    bool takesPointer() const override { return usable(); }
    void pointerDown(glm::vec2) override { press(); }
    void pointerUp(glm::vec2, bool over) override;

    // A control hidden while held gets its release (not its click), so a hold always ends.
    void onDeactivate() override;

private:
    bool usable() const;

    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
