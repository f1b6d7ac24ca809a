#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// A fire that starts in a staged shot: one second in the fire shows, and `delay` seconds later
// the shot is over and its object hides, so it cannot run again.
class CutScene1 : public engine::Component {
public:
    engine::Ref<engine::GameObject> fire;
    float delay = 0.0f; // seconds the fire burns before the shot ends

    static void describe(engine::TypeBuilder<CutScene1>& type);

    void onStart() override;

private:
    engine::Routine Play();
};
