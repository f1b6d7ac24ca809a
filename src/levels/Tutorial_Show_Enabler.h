#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// The car hint of the tutorial: the player's car driving into it stops dead and the transform
// button starts its animation, on every such entry. Gone for good once "Tutorial_Done" is 1.
class Tutorial_Show_Enabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> transformButton; // carries an Animator
    engine::Ref<engine::GameObject> car;             // carries a Rigidbody

    static void describe(engine::TypeBuilder<Tutorial_Show_Enabler>& type);

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
};
