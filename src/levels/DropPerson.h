#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// A drop point between pick-up and final spot: the first time the player arrives it hides its
// figure (child 1) and map marker and announces it.
class DropPerson : public engine::Component {
public:
    engine::Ref<engine::GameObject> mapPoint;
    bool once = false;

    using DropThePerson = engine::Channel<>;
    static inline DropThePerson OnDropingPosition{"DropPerson.OnDropingPosition"};

    static void describe(engine::TypeBuilder<DropPerson>& type);

    void onTriggerEnter(engine::Collider& other) override;
};
