#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentFields.h"

// The three-person crime scene of its level: announces its pick-up point and asks for the
// objective. Scene points travel as the object, valid for the duration of the raise.
class TriosLevelHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    using PickingUpPosition = engine::Channel<engine::GameObject*>;
    using ExitPickingPosition = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"TriosLevelHandler.ShowLevelObjective"};
    static inline PickingUpPosition SetPickUpPosition{"TriosLevelHandler.SetPickUpPosition"};
    static inline ExitPickingPosition OnExitPickingPosition{
        "TriosLevelHandler.OnExitPickingPosition"};

    static void describe(engine::TypeBuilder<TriosLevelHandler>& type);
};
