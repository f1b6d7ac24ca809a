/*
 * Checks that colliders combine their own fields with the transforms above them into world-space
 * shapes, and that the registry can create and fill physics components by name. The fixture tests
 * put a collider on a child whose parent is moved, turned and scaled, call worldShape() and take
 * the expected alternative out of the returned variant. Expected poses and sizes follow from the
 * parent's transform, so a change in SetUp shifts them. The registry test stands apart: it builds
 * no engine and writes members through type and field lookups.
 */
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;

namespace {

// Compares by distance, so one check covers all three components and a failure still prints the
// whole vector. The tolerance absorbs the rounding that a 90 degree turn leaves in components that
// should be zero.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class ColliderShape : public ::testing::Test {
protected:
    // Has to stay ahead of parent and child: members are initialised in declaration order, and
    // both call it.
    engine::Engine engine;
    // A parent turned 90 degrees about Y and scaled, with a child holding the collider.
    GameObject& parent = engine.createObject("Parent");
    // Keeps its default local transform, so its world pose comes from the parent alone.
    GameObject& child = engine.createObject("Child", &parent);

    void SetUp() override {
        parent.transform().localPosition = {10, 0, 0};
        parent.transform().setLocalEulerAngles({0, 90, 0});
        parent.transform().localScale = {2, 3, 1};
    }
};

TEST_F(ColliderShape, BoxFollowsPoseAndScale) {
    auto& box = child.addComponent<engine::BoxCollider>();
    box.center = {1, 0, 0};
    box.size = {1, 2, 3};
    const auto shape = std::get<engine::Box>(box.worldShape());
    // Local +X of the parent points along world -Z after the turn, scaled by 2.
    expectNear(shape.center, {10, 0, -2});
    // Half of size (1, 2, 3) is (0.5, 1, 1.5), multiplied by the parent scale (2, 3, 1).
    expectNear(shape.halfExtents, {1, 3, 1.5f});
    expectNear(shape.rotation * glm::vec3(1, 0, 0), {0, 0, -1});
}

TEST_F(ColliderShape, SphereRadiusFollowsTheLargestScale) {
    auto& sphere = child.addComponent<engine::SphereCollider>();
    sphere.radius = 0.5f;
    const auto shape = std::get<engine::Sphere>(sphere.worldShape());
    // A sphere has a single radius, so of the scale factors (2, 3, 1) the largest applies: 0.5 *
    // 3.
    EXPECT_FLOAT_EQ(shape.radius, 1.5f);
    expectNear(shape.center, {10, 0, 0});
}

TEST_F(ColliderShape, CapsuleRunsAlongItsDirection) {
    auto& capsule = child.addComponent<engine::CapsuleCollider>();
    capsule.direction = engine::CapsuleCollider::Direction::X;
    capsule.radius = 0.5f;
    capsule.height = 4.0f;
    const auto shape = std::get<engine::Capsule>(capsule.worldShape());
    // Height 4 * 2 along X; radius 0.5 * 3 across (Y and Z scale, the larger one).
    EXPECT_FLOAT_EQ(shape.radius, 1.5f);
    // The scaled half height is 4 and the end ball takes 1.5 of it, leaving each segment end 2.5
    // from the centre. Local +X faces world -Z, so b, the +X end, has the negative z.
    expectNear(shape.a, {10, 0, 4 - 1.5f});
    expectNear(shape.b, {10, 0, -(4 - 1.5f)});

    capsule.height = 1.0f; // shorter than its diameter: a ball
    const auto ball = std::get<engine::Capsule>(capsule.worldShape());
    // Scaled, the height is 2 and the diameter 3. The half length 1 - 1.5 would be negative, so it
    // is held at zero and both ends fall on one point.
    expectNear(ball.a, ball.b);
}

TEST_F(ColliderShape, AttachedRigidbodyIsTheNearestEnabledOne) {
    auto& collider = child.addComponent<engine::SphereCollider>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    auto& outer = parent.addComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.attachedRigidbody(), &outer);
    auto& own = child.addComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.attachedRigidbody(), &own);
    // A disabled body no longer counts, and the search goes on up to the parent.
    own.setEnabled(false);
    EXPECT_EQ(collider.attachedRigidbody(), &outer);
}

TEST_F(ColliderShape, NegativeSizesAreLoggedAndReadAsMagnitudes) {
    // Scale 1 keeps the sizes below unscaled; the parent's turn stays but does not change lengths.
    parent.transform().localScale = glm::vec3(1);
    auto& capsule = child.addComponent<engine::CapsuleCollider>();
    // The bad values are written while the collider is disabled, so the log is checked after they
    // have all been in place for an enable.
    capsule.setEnabled(false);
    capsule.radius = -0.5f;
    capsule.direction = static_cast<engine::CapsuleCollider::Direction>(7);
    capsule.setEnabled(true);
    EXPECT_TRUE(
        engine.log().contains("Collider on Parent/Child: negative radius read as its magnitude; "
                              "direction must be 0 (X), 1 (Y) or 2 (Z); reading it as Y"));
    const auto shape = std::get<engine::Capsule>(capsule.worldShape());
    EXPECT_FLOAT_EQ(shape.radius, 0.5f);
    EXPECT_NEAR(glm::distance(shape.a, shape.b), 1.0f, 1e-5f); // along Y, parent turn aside
}

// Scene files set these by name, through the registry.
TEST(ColliderRegistry, SceneFieldsReachTheMembers) {
    auto& registry = engine::ComponentRegistry::instance();
    const auto* sphereType = registry.find("SphereCollider");
    const auto* bodyType = registry.find("Rigidbody");
    ASSERT_NE(sphereType, nullptr);
    ASSERT_NE(bodyType, nullptr);
    // Asserted first because the loops below dereference the result of find().
    for (const char* type : {"BoxCollider", "CapsuleCollider"})
        ASSERT_NE(registry.find(type), nullptr) << type;
    for (const char* field : {"center", "isTrigger", "size"})
        EXPECT_NE(registry.find("BoxCollider")->field(field), nullptr) << field;
    for (const char* field : {"center", "isTrigger", "radius", "height", "direction"})
        EXPECT_NE(registry.find("CapsuleCollider")->field(field), nullptr) << field;

    auto sphere = sphereType->create();
    // Values are passed to set() by address, so each local has the type of the member it is
    // written to.
    const float radius = 2.0f;
    const bool trigger = true;
    const glm::vec3 center{0, 1, 0};
    sphereType->field("radius")->set(*sphere, &radius);
    sphereType->field("isTrigger")->set(*sphere, &trigger);
    sphereType->field("center")->set(*sphere, &center);
    // A reference cast throws std::bad_cast if create() made some other type, which fails the
    // test.
    const auto& typed = dynamic_cast<engine::SphereCollider&>(*sphere);
    EXPECT_EQ(typed.radius, 2.0f);
    EXPECT_TRUE(typed.isTrigger);
    EXPECT_EQ(typed.center, center);

    auto body = bodyType->create();
    const bool on = true;
    const bool off = false;
    const float mass = 4.0f;
    bodyType->field("isKinematic")->set(*body, &on);
    bodyType->field("useGravity")->set(*body, &off);
    bodyType->field("mass")->set(*body, &mass);
    const auto& rb = dynamic_cast<engine::Rigidbody&>(*body);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_FALSE(rb.useGravity);
    EXPECT_EQ(rb.mass, 4.0f);
}

} // namespace
