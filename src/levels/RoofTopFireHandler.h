#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The roof-top fire scene of its level; it asks for the level's objective to be shown again.
class RoofTopFireHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"RoofTopFireHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<RoofTopFireHandler>& type);
};
