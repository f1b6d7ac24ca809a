#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class TrailRenderer;
}

// Makes a trail pulse: its time walks in steps of 0.05 towards 0.1, one step every 0.1 s of
// game time, then keeps stepping back and forth around it.
class TrailEffectManager : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> trailRender; // the object's own, set at start
    bool isMoveUp = false;                          // grow the trail first

    void showTrailEffect();

    void onStart() override;

    static void describe(engine::TypeBuilder<TrailEffectManager>& type);

private:
    engine::Routine growing();
    engine::Routine shrinking();
};
