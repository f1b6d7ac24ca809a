#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// The car's chase camera: stays behind and above its target, looking at it.
class VehicleCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 9.0f;
    float height = 3.5f;
    float follow = 8.0f; // share of the gap closed per second; 0 or less: snaps

    static void describe(engine::TypeBuilder<VehicleCamera>& type);

    void onActivate() override;
    void onLateFrame() override;

private:
    void place(float share);
};
