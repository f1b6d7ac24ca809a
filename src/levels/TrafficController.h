#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {
class ClipPlayer;
class Collider;
} // namespace engine
class WaypointFollower;

// A traffic car that stops while the player or an enemy is in its trigger volume. With two such
// bodies inside, the first to leave sets the car going and the other stops it again next step.
// A body that stopped the car counts as having left when it leaves, when it is deactivated or
// destroyed inside, or when it is no longer tagged "Player" or "Enemy" (a killed enemy).
class TrafficController : public engine::Component {
public:
    engine::Ref<WaypointFollower> car;
    std::vector<engine::Ref<engine::ClipPlayer>> wheelAnims;

    static void describe(engine::TypeBuilder<TrafficController>& type);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDeactivate() override;

private:
    static bool stopsTraffic(engine::Collider& body);
    bool isInside(const engine::Collider& body) const;
    void forget(const engine::Collider& body);
    void hold();
    void drive();

    std::vector<engine::Ref<engine::Collider>> inside_; // bodies that stopped the car
};
