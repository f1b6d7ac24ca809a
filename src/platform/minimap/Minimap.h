#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

// The minimap: a top view centred on its tracked target, turned with the target's heading. The
// window draws an arrow of `markerColor` over the target, pointing where it heads.
class Minimap : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;    // the tracked target
    engine::Ref<engine::GameObject> mapCamera; // the top-view camera moved over the target
    float height = 80.0f;
    bool rotateWithTarget = true;
    glm::vec4 markerColor{1.0f, 0.85f, 0.15f, 1.0f};

    void SetTarget(engine::GameObject* tracked) { target.reset(tracked); }

    static void describe(engine::TypeBuilder<Minimap>& type);

    void onLateFrame() override;
};
