#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// A jet that becomes a robot: at 5 s the transforming robot replaces the jet. Its own object
// stays up.
class CutSceneHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> jet;
    engine::Ref<engine::GameObject> robotransform;

    static void describe(engine::TypeBuilder<CutSceneHandler>& type);

    void onStart() override;

private:
    engine::Routine Play();
};
