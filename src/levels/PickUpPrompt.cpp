/*
 * Offers a HUD control while one of the player's colliders is inside and the linked point still
 * waits. Entry starts the offer; leaving, deactivation, a press or a pick-up made elsewhere ends
 * it. offered_ mirrors the subscription to the HUD's press channel, so each add is paired with one
 * remove.
 */
#include "levels/PickUpPrompt.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "hud/GpUiManager.h"
#include "levels/PickUpHandler.h"
#include "levels/PointTouch.h"

#include <algorithm>

bool PickUpPrompt::pending() const {
    const PickUpHandler* point = pickUpPoint.get();
    return point && !point->once;
}

void PickUpPrompt::onTriggerEnter(engine::Collider& other) {
    if (!PointTouch::isPlayer(other))
        return;
    inside_.emplace_back(&other);
    if (pending() && !offered_)
        offer();
}

// Walking right in picks the person up too: the offer goes as soon as nobody waits.
void PickUpPrompt::onTriggerStay(engine::Collider&) {
    if (offered_ && !pending())
        withdraw();
}

void PickUpPrompt::onTriggerExit(engine::Collider& other) {
    // With two player colliders inside, the first exit leaves one entry and the offer stays; empty
    // references are dropped so they cannot hold it open.
    std::erase_if(inside_,
                  [&](const engine::Ref<engine::Collider>& c) { return !c || c.get() == &other; });
    if (inside_.empty() && offered_)
        withdraw();
}

void PickUpPrompt::onDeactivate() {
    inside_.clear();
    if (offered_)
        withdraw();
}

void PickUpPrompt::offer() {
    offered_ = true;
    engine::setActive(pickUpControl, true);
    GpUiManager::OnPickUpPressed.add(this, &PickUpPrompt::OnPickUpPressed);
}

void PickUpPrompt::withdraw() {
    offered_ = false;
    engine::setActive(pickUpControl, false);
    GpUiManager::OnPickUpPressed.remove(this, &PickUpPrompt::OnPickUpPressed);
}

// The HUD hides its control itself once pressed.
void PickUpPrompt::OnPickUpPressed() {
    PickUpHandler* point = pickUpPoint.get();
    // Unsubscribes and clears offered_ before reach(), so listeners run by the pick-up find the
    // offer already closed.
    GpUiManager::OnPickUpPressed.remove(this, &PickUpPrompt::OnPickUpPressed);
    offered_ = false;
    if (point)
        point->reach();
}

void PickUpPrompt::describe(engine::TypeBuilder<PickUpPrompt>& type) {
    type.field("pickUpControl", &PickUpPrompt::pickUpControl)
        .required()
        .field("pickUpPoint", &PickUpPrompt::pickUpPoint)
        .required();
}

ENGINE_COMPONENT(PickUpPrompt);
