#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// A car that becomes a robot: at 4 s the animated robot replaces the parked car, and the shot's
// own object hides at 7 s.
class cutscene6Script : public engine::Component {
public:
    engine::Ref<engine::GameObject> car_dummy;
    engine::Ref<engine::GameObject> robo_animated;

    static void describe(engine::TypeBuilder<cutscene6Script>& type);

    void onStart() override;

private:
    engine::Routine Play();
};
