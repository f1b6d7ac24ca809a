#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The police-station heist scene of its level; it asks for the level's objective to be shown again.
class HiestHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"HiestHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<HiestHandler>& type);
};
