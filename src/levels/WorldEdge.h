#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The edge of the playable world: an invisible wall round the city that every form tagged
// "Player" (robot, car and jet alike) is held inside of, sliding along it, whatever moves it.
class WorldEdge : public engine::Component {
public:
    float minX = -600.0f;
    float maxX = 600.0f;
    float minZ = -600.0f;
    float maxZ = 600.0f;

    static void describe(engine::TypeBuilder<WorldEdge>& type);

    void onLateFrame() override;
};
