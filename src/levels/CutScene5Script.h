#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// A car that takes off: the parked model gives way to the animated one at 3 s, that one to the
// flying car at 4.5 s, and the shot's own object hides at 7.5 s.
class CutScene5Script : public engine::Component {
public:
    engine::Ref<engine::GameObject> car_dummy;
    engine::Ref<engine::GameObject> car_animated;
    engine::Ref<engine::GameObject> car_flying;

    static void describe(engine::TypeBuilder<CutScene5Script>& type);

    void onStart() override;

private:
    engine::Routine Play();
};
