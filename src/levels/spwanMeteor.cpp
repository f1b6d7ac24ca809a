/*
 * Creates a meteor shower while a player stays in the trigger volume, limited by a flag and a
 * timed reset. `onTriggerStay` sets `isFiringMeteor` and starts `ResetFiring`, which clears it
 * again.
 */
#include "levels/spwanMeteor.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "levels/PointTouch.h"
#include "platform/fx/MeteorShower.h"

namespace {
constexpr double kFiringInterval = 10.0;
}

// Called again and again during an overlap, so the flag is what keeps one stay from creating a
// shower at each call.
void spwanMeteor::onTriggerStay(engine::Collider& other) {
    engine::GameObject* source = spawnPoint.get();
    if (isFiringMeteor || !source || !PointTouch::isPlayer(other))
        return;
    const glm::vec3 at = source->transform().position();
    // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
    engine::GameObject& shower =
        engine::instantiate(engine(), meteor, nullptr, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Templates are shared by every copy, so the source point goes on the copy, which plays only
    // once this frame's start phase comes.
    if (MeteorShower* effect = shower.getComponent<MeteorShower>())
        effect->setSourcePoint(at);
    else
        log().write(gameObject().path() + ": the meteor template has no MeteorShower");
    // Set even when the copy has no `MeteorShower`, which also limits that log line to one per
    // interval.
    isFiringMeteor = true;
    startRoutine("ResetFiring", ResetFiring());
}

engine::Routine spwanMeteor::ResetFiring() {
    // The interval runs whether or not the player stays: one who leaves at 3 s and returns at 5 s
    // gets the next shower at 10 s.
    co_await engine::wait(kFiringInterval);
    isFiringMeteor = false;
}

void spwanMeteor::describe(engine::TypeBuilder<spwanMeteor>& type) {
    type.field("meteor", &spwanMeteor::meteor)
        .required()
        .field("spawnPoint", &spwanMeteor::spawnPoint)
        .required()
        .field("isFiringMeteor", &spwanMeteor::isFiringMeteor);
}

ENGINE_COMPONENT(spwanMeteor);
