#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The petrol-pump blast scene of its level; it asks for the level's objective to be shown again.
class petrolPumpBlastHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"petrolPumpBlastHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<petrolPumpBlastHandler>& type);
};
