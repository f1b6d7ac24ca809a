/*
 * Runs once, on the first activation: it filters the usable spawn points, builds the copies at
 * their poses and hands each pilot the waypoints. The copies go under the spawner's own parent,
 * and spawned_ keeps them in build order.
 */
#include "platform/flight/EnemyAircraftSpawner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "platform/flight/EnemyAircraft.h"

void EnemyAircraftSpawner::onActivate() {
    if (done_)
        return;
    // Set before the checks below, so an attempt that spawns nothing is not repeated on a later
    // activation.
    done_ = true;
    std::vector<engine::GameObject*> points;
    for (const auto& point : spawnPoints)
        if (point)
            points.push_back(point.get());
    if (!aircraft || points.empty()) {
        log().write(gameObject().path() + ": no aircraft template or spawn point; nothing spawned");
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Wraps round the usable points: with 3 points and a count of 5 the copies take points 0,
        // 1, 2, 0, 1.
        engine::GameObject* at = points[static_cast<std::size_t>(i) % points.size()];
        engine::GameObject& copy =
            engine::instantiate(engine(), aircraft, gameObject().parent(),
                                at->transform().position(), at->transform().rotation());
        if (auto* pilot = copy.getComponent<EnemyAircraft>())
            pilot->path = path;
        spawned_.emplace_back(&copy);
    }
}

void EnemyAircraftSpawner::describe(engine::TypeBuilder<EnemyAircraftSpawner>& type) {
    type.field("aircraft", &EnemyAircraftSpawner::aircraft)
        .required()
        .field("spawnPoints", &EnemyAircraftSpawner::spawnPoints)
        .field("path", &EnemyAircraftSpawner::path)
        .field("count", &EnemyAircraftSpawner::count);
}

ENGINE_COMPONENT(EnemyAircraftSpawner);
