/*
 * Adds a force to the body in rb on each frame, scaled by one constant, and skips the frame when
 * the reference yields no body.
 */
#include "levels/RandomForceScript.h"

#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
constexpr float kPush = 100.0f;
}

void RandomForceScript::onFrame() {
    if (engine::Rigidbody* body = rb.get())
        body->addForce(transform().forward() * kPush);
}

void RandomForceScript::describe(engine::TypeBuilder<RandomForceScript>& type) {
    type.field("rb", &RandomForceScript::rb).required();
}

ENGINE_COMPONENT(RandomForceScript);
