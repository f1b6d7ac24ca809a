#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

// The flight kit's spawner: when it becomes active for the first time it builds `count`
// copies of the aircraft template, one per spawn point in turn, and gives each the path.
class EnemyAircraftSpawner : public engine::Component {
public:
    engine::TemplateRef aircraft; // carries EnemyAircraft and AircraftDamage
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    std::vector<engine::Ref<engine::GameObject>> path;
    int count = 1;

    const std::vector<engine::Ref<engine::GameObject>>& spawned() const { return spawned_; }

    static void describe(engine::TypeBuilder<EnemyAircraftSpawner>& type);

    void onActivate() override;

private:
    bool done_ = false;
    std::vector<engine::Ref<engine::GameObject>> spawned_;
};
