#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

class PickUpHandler;

// The area round a waiting person: while the player is in it the HUD's pick-up control is
// offered, and pressing it picks the person up without walking right up to them.
class PickUpPrompt : public engine::Component {
public:
    engine::Ref<engine::GameObject> pickUpControl;
    engine::Ref<PickUpHandler> pickUpPoint;

    static void describe(engine::TypeBuilder<PickUpPrompt>& type);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDeactivate() override;

private:
    void OnPickUpPressed();
    bool pending() const;
    void offer();
    void withdraw();

    std::vector<engine::Ref<engine::Collider>> inside_; // the player's colliders in the area
    bool offered_ = false;
};
