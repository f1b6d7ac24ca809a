#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class BoxCollider;
}

// Switches another trigger volume on when anything enters this one.
class EdgeClimbTriggerActivate : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    static void describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& type);

    void onTriggerEnter(engine::Collider& other) override;
};
