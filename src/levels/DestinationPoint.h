#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

class GpUiManager;

// A plain destination: any body that enters completes the level, then the point goes away.
class DestinationPoint : public engine::Component {
public:
    engine::Ref<GpUiManager> Gpui_Ref;

    static void describe(engine::TypeBuilder<DestinationPoint>& type);

    void onTriggerEnter(engine::Collider& other) override;
};
