#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

class GpUiManager;

// A fail volume: the player entering it fails the level (the dialog ignores repeats).
class levelfailed : public engine::Component {
public:
    engine::Ref<GpUiManager> gpUiManager;

    static void describe(engine::TypeBuilder<levelfailed>& type);

    void onTriggerEnter(engine::Collider& other) override;
};
