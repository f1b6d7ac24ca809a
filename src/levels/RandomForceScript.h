#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class Rigidbody;
}

// Pushes a body along this object's forward direction every frame, so the push grows with the
// frame rate.
class RandomForceScript : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;

    static void describe(engine::TypeBuilder<RandomForceScript>& type);

    void onFrame() override;
};
