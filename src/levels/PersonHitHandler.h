#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The person-hit-by-a-car scene of its level; it asks for the level's objective to be shown again.
class PersonHitHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"PersonHitHandler.ShowLevelObjective"};

    static void describe(engine::TypeBuilder<PersonHitHandler>& type);
};
