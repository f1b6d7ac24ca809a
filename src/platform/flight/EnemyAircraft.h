#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <cstddef>
#include <vector>

namespace engine {
class AudioSource;
}

// The flight kit's AI pilot: flies its path of waypoints in a loop at a fixed speed, and shoots
// at the player's active form tagged "Player" when it is in range and ahead. A shot is a line
// test; one that reaches an aircraft's damage record (the player's jet) damages it.
class EnemyAircraft : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> path;
    float speed = 18.0f;
    float turnRate = 90.0f; // degrees per second towards the next waypoint
    float reach = 6.0f;     // distance at which a waypoint counts as passed
    float range = 120.0f;
    float fireCone = 35.0f;    // degrees off the heading the player may be
    float fireInterval = 1.0f; // seconds between shots
    float damage = 5.0f;
    engine::Ref<engine::AudioSource> fireSound;

    std::size_t waypoint() const { return next_; }
    int shotsFired() const { return shots_; }

    static void describe(engine::TypeBuilder<EnemyAircraft>& type);

    void onActivate() override;
    void onFrame() override;

private:
    void fly(float dt);
    void shoot();

    std::size_t next_ = 0;
    float cooldown_ = 0.0f;
    int shots_ = 0;
};
