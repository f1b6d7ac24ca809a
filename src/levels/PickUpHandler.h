#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// The pick-up point of a transport level: the first time the player arrives it brings the final
// spot to life, hides the waiting figure (child 1) and the map marker, and announces it.
class PickUpHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> finalSpot; // inactive until the pick-up
    engine::Ref<engine::GameObject> mapPoint;
    bool once = false;

    using PickUpPerson = engine::Channel<>;
    static inline PickUpPerson OnPickingPosition{"PickUpHandler.OnPickingPosition"};

    static void describe(engine::TypeBuilder<PickUpHandler>& type);

    void onTriggerEnter(engine::Collider& other) override;
    // The pick-up itself, for the player arriving or asking for it nearby; only the first counts.
    void reach();
};
