/*
 * Checks that RandomForceScript pushes the body it is given along the forward axis of the script's
 * own object, and that the push ends when that object is deactivated.
 */
#include "levels/RandomForceScript.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomForceScript, PushesTheBodyAlongItsOwnForwardEveryFrame) {
    engine::Engine engine;
    auto& crate = engine.createObject("Crate");
    // Crate and pusher face different ways, so a push along the body's forward would not come out
    // as +x.
    crate.transform().setRotation(engine::quatFromEuler({0.0f, 180.0f, 0.0f}));
    auto& body = crate.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    auto& pusher = engine.createObject("Pusher");
    pusher.transform().setRotation(engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    pusher.addComponent<RandomForceScript>().rb = &body;

    engine.step(1.0 / 60.0);
    const glm::vec3 force = body.pendingForce();
    EXPECT_NEAR(force.x, 100.0f, 1e-3f);
    EXPECT_NEAR(force.y, 0.0f, 1e-3f);
    EXPECT_NEAR(force.z, 0.0f, 1e-3f);

    // With the pusher off nothing renews the force, so it has to be gone after a few steps.
    pusher.setActive(false);
    for (int i = 0; i < 3; ++i)
        engine.step(1.0 / 60.0);
    EXPECT_EQ(body.pendingForce(), glm::vec3(0.0f));
}

} // namespace
