#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The broken-down ambulance scene of its level; it asks for the level's objective to be shown
// again.
class AmbulanceHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"AmbulanceHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<AmbulanceHandler>& type);
};
