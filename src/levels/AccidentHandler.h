#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The road-accident scene of its level; it asks for the level's objective to be shown again.
class AccidentHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"AccidentHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<AccidentHandler>& type);
};
