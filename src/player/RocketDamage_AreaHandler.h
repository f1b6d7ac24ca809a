#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// A damage volume on an enemy: a rocket entering it is hidden and removed 1 s later, and, when
// the volume belongs to an enemy, deals 200 to the enemy that owns the volume.
class RocketDamage_AreaHandler : public engine::Component {
public:
    static constexpr float kDamage = 200.0f;
    static constexpr double kRemoveAfter = 1.0;

    bool isEnemy = false;

    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::TypeBuilder<RocketDamage_AreaHandler>& type);
};
