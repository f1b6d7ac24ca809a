/*
 * Gives the object one random forward push when the component is created, and schedules the
 * object's own removal in the same call.
 */
#include "player/ShellRemover_Handler.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_COMPONENT(ShellRemover_Handler);

namespace {
constexpr int kMinForce = 40;
constexpr int kMaxForceExclusive = 70;
} // namespace

void ShellRemover_Handler::describe(engine::TypeBuilder<ShellRemover_Handler>&) {}

void ShellRemover_Handler::onCreate() {
    // Without a Rigidbody the push is skipped, but the timed removal below still happens.
    if (auto* body = getComponent<engine::Rigidbody>()) {
        const int force = random().range(kMinForce, kMaxForceExclusive);
        body->addForce(transform().forward() * static_cast<float>(force));
    }
    gameObject().destroy(kLifetime);
}
