/*
 * Checks the pairwise tests between boxes, spheres and capsules: whether two shapes overlap, and
 * along which normal and how deep they penetrate. Small helpers build shapes of known size, and
 * tables of named cases feed two parameterised tests, each of which runs a pair in both orders.
 * Swapping the shapes must not change whether they overlap or how deep, but must flip the normal.
 * A last test checks the axis-aligned bounds of a turned box. No engine is needed, since the
 * functions take plain shape values.
 */
#include "engine/physics/ShapeContact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using engine::Box;
using engine::Capsule;
using engine::Shape;
using engine::Sphere;

namespace {

// How far a cube of half size 1 reaches along an axis once turned 45 degrees about another axis:
// the half diagonal of its face.
const float kRoot2 = std::sqrt(2.0f);

// The axis must have unit length, as glm::angleAxis does not normalise it.
glm::quat turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
// The default rotation is the identity, as glm takes the quaternion's w first.
Box cube(const glm::vec3& center, float half = 1.0f, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    return Box{center, rotation, glm::vec3(half)};
}
// The points are the centres of the end balls, so with the default radius the capsule covers y
// from -1.5 to 1.5, not from -1 to 1.
Capsule upright(float x, float z, float radius = 0.5f) {
    return Capsule{{x, -1.0f, z}, {x, 1.0f, z}, radius};
}

// The shapes are variants, so one table can hold any pairing of the three kinds.
struct OverlapCase {
    std::string name;
    Shape a;
    Shape b;
    bool overlaps;
};
std::ostream& operator<<(std::ostream& out, const OverlapCase& c) {
    return out << c.name;
}

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Both orders are tried because a pair of different kinds may be handled by swapping the
// arguments. The near misses fix the geometry closely: from the box edge at (1, 1), a sphere
// centre at (1.3, 1.3) is 0.424 away and overlaps with radius 0.5, while one at (1.4, 1.4) is
// 0.566 away and does not. For a straight and a turned cube the limit is 1 + sqrt(2), about 2.414,
// so 2.3 overlaps and 2.45 does not.
TEST_P(ShapeOverlap, AgreesBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(engine::shapesOverlap(c.a, c.b), c.overlaps);
    EXPECT_EQ(engine::shapesOverlap(c.b, c.a), c.overlaps);
}

// Unit axes, used to turn boxes and as the expected contact normals.
const glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Unit-radius and unit-half-size shapes; "touching" cases meet exactly, "apart" ones miss by a
// hair more than the touch tolerance.
INSTANTIATE_TEST_SUITE_P(
    EachShapePair, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SphereSphereTouching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
        OverlapCase{"SphereSphereApart", Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}, false},
        OverlapCase{"SphereCapsuleSideTouching", Sphere{{1, 0.5f, 0}, 0.5f}, upright(0, 0), true},
        OverlapCase{"SphereCapsuleEndTouching", Sphere{{0, 2, 0}, 0.5f}, upright(0, 0), true},
        OverlapCase{"SphereCapsulePastTheEndApart", Sphere{{0, 2.02f, 0}, 0.5f}, upright(0, 0),
                    false},
        OverlapCase{"CapsuleCapsuleParallelTouching", upright(0, 0), upright(1, 0), true},
        OverlapCase{"CapsuleCapsuleParallelApart", upright(0, 0), upright(1.01f, 0), false},
        OverlapCase{"CapsuleCapsuleCrossingTouching", upright(0, 0),
                    Capsule{{-1, 0, 1}, {1, 0, 1}, 0.5f}, true},
        OverlapCase{"CapsuleCapsuleCrossingApart", upright(0, 0),
                    Capsule{{-1, 0, 1.01f}, {1, 0, 1.01f}, 0.5f}, false},
        OverlapCase{"BoxSphereFaceTouching", cube({0, 0, 0}), Sphere{{1.5f, 0, 0}, 0.5f}, true},
        OverlapCase{"BoxSphereFaceApart", cube({0, 0, 0}), Sphere{{1.51f, 0, 0}, 0.5f}, false},
        OverlapCase{"BoxSphereNearTheEdge", cube({0, 0, 0}), Sphere{{1.3f, 1.3f, 0}, 0.5f}, true},
        // Inside the corner of the bounds but clear of the rounded-off edge.
        OverlapCase{"BoxSphereOffTheEdgeApart", cube({0, 0, 0}), Sphere{{1.4f, 1.4f, 0}, 0.5f},
                    false},
        OverlapCase{"BoxSphereCentreInside", cube({0, 0, 0}), Sphere{{0.2f, 0, 0}, 0.1f}, true},
        // A box turned 45 degrees reaches out to sqrt(2) along X.
        OverlapCase{"TurnedBoxSphereCornerReaches", cube({0, 0, 0}, 1, turn(45, kY)),
                    Sphere{{1.8f, 0, 0}, 0.5f}, true},
        OverlapCase{"TurnedBoxSphereApart", cube({0, 0, 0}, 1, turn(45, kY)),
                    Sphere{{1.95f, 0, 0}, 0.5f}, false},
        OverlapCase{"BoxCapsuleSideTouching", cube({0, 0, 0}), upright(1.5f, 0), true},
        OverlapCase{"BoxCapsuleSideApart", cube({0, 0, 0}), upright(1.51f, 0), false},
        OverlapCase{"BoxCapsuleLyingOnTop", cube({0, 0, 0}),
                    Capsule{{-3, 1.5f, 0}, {3, 1.5f, 0}, 0.5f}, true},
        OverlapCase{"BoxCapsuleThroughTheMiddle", cube({0, 0, 0}),
                    Capsule{{-3, 0, 0}, {3, 0, 0}, 0.1f}, true},
        OverlapCase{"BoxCapsuleAlongTheEdge", cube({0, 0, 0}),
                    Capsule{{1.3f, 1.3f, -1}, {1.3f, 1.3f, 1}, 0.5f}, true},
        OverlapCase{"BoxCapsuleOffTheEdgeApart", cube({0, 0, 0}),
                    Capsule{{1.4f, 1.4f, -1}, {1.4f, 1.4f, 1}, 0.5f}, false},
        OverlapCase{"TurnedBoxCapsuleCornerReaches", cube({0, 0, 0}, 1, turn(45, kY)),
                    upright(1.8f, 0), true},
        OverlapCase{"TurnedBoxCapsuleApart", cube({0, 0, 0}, 1, turn(45, kY)), upright(1.95f, 0),
                    false},
        OverlapCase{"BoxBoxFaceTouching", cube({0, 0, 0}), cube({2, 0, 0}), true},
        OverlapCase{"BoxBoxFaceApart", cube({0, 0, 0}), cube({2.01f, 0, 0}), false},
        OverlapCase{"BoxBoxTurnedCornerReaches", cube({0, 0, 0}),
                    cube({2.3f, 0, 0}, 1, turn(45, kZ)), true},
        OverlapCase{"BoxBoxTurnedApart", cube({0, 0, 0}), cube({2.45f, 0, 0}, 1, turn(45, kZ)),
                    false},
        // Edge along Z against edge along Y: only their cross product (X) separates them.
        OverlapCase{"BoxBoxEdgeAcrossEdgeTouching", cube({0, 0, 0}, 1, turn(45, kZ)),
                    cube({2 * kRoot2 - 0.05f, 0, 0}, 1, turn(45, kY)), true},
        OverlapCase{"BoxBoxEdgeAcrossEdgeApart", cube({0, 0, 0}, 1, turn(45, kZ)),
                    cube({2 * kRoot2 + 0.05f, 0, 0}, 1, turn(45, kY)), false}),
    [](const auto& info) { return info.param.name; });

// A penetrating pair with its expected contact. Moving b by depth along normal would bring the two
// to just touching.
struct ContactCase {
    std::string name;
    Shape a;
    Shape b;
    glm::vec3 normal; // from a towards b
    float depth;
};
std::ostream& operator<<(std::ostream& out, const ContactCase& c) {
    return out << c.name;
}

class ShapeContactDepth : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ShapeContactDepth, PushesOutAlongTheShallowestWayBothWays) {
    const ContactCase& c = GetParam();
    // One row of the table checks both argument orders, so the rows need no mirrored twins.
    for (const bool swapped : {false, true}) {
        // Adds the order to failure messages, which would otherwise look the same for both passes.
        SCOPED_TRACE(swapped ? "b against a" : "a against b");
        const auto contact =
            swapped ? engine::findContact(c.b, c.a) : engine::findContact(c.a, c.b);
        // Has to stop here on failure, because the lines below dereference the contact.
        ASSERT_TRUE(contact.has_value());
        // The normal points from the first argument to the second, so it turns round with them. A
        // wrong sign would push shapes further into each other.
        const glm::vec3 expected = swapped ? -c.normal : c.normal;
        // Compared by component, so a failure shows which axis is off.
        EXPECT_NEAR(contact->normal.x, expected.x, 1e-3f);
        EXPECT_NEAR(contact->normal.y, expected.y, 1e-3f);
        EXPECT_NEAR(contact->normal.z, expected.z, 1e-3f);
        EXPECT_NEAR(contact->depth, c.depth, 1e-3f);
    }
}

// Outside a box, depth is the sum of the reaches less the distance: 1 + 0.5 - 1.3 = 0.2 for the
// first box and sphere. With the centre inside, the way out is through the nearest face: at y =
// 0.8 that is 0.2 to the top plus the radius 0.5, so 0.7 along +Y. The enclosed capsule segment
// works the same way: 0.3 to the -Z face plus 0.2 gives 0.5. The cube turned 90 degrees fills the
// same space as a straight one, so its normal must come back in world axes.
INSTANTIATE_TEST_SUITE_P(
    Penetrations, ShapeContactDepth,
    ::testing::Values(
        ContactCase{"SphereSphere", Sphere{{0, 0, 0}, 1}, Sphere{{0, 1.5f, 0}, 1}, kY, 0.5f},
        ContactCase{"BoxSphereFromOutside", cube({0, 0, 0}), Sphere{{1.3f, 0, 0}, 0.5f}, kX, 0.2f},
        ContactCase{"BoxSphereCentreInsideNearTop", cube({0, 0, 0}), Sphere{{0.1f, 0.8f, 0}, 0.5f},
                    kY, 0.7f},
        ContactCase{"TurnedBoxSphere", cube({0, 0, 0}, 1, turn(90, kZ)),
                    Sphere{{0, -1.4f, 0}, 0.5f}, -kY, 0.1f},
        ContactCase{"CapsuleCapsule", upright(0, 0), upright(0, 0.8f), kZ, 0.2f},
        // The segment lies inside the box, nearer the -Z face.
        ContactCase{"BoxCapsuleSegmentInside", cube({0, 0, 0}),
                    Capsule{{-0.5f, 0, -0.7f}, {0.5f, 0, -0.7f}, 0.2f}, -kZ, 0.5f},
        ContactCase{"BoxCapsuleFromAbove", cube({0, 0, 0}),
                    Capsule{{-0.5f, 1.3f, 0}, {0.5f, 1.3f, 0}, 0.5f}, kY, 0.2f},
        ContactCase{"BoxBox", cube({0, 0, 0}), cube({0, 0, 1.75f}), kZ, 0.25f}),
    [](const auto& info) { return info.param.name; });

TEST(ShapeBounds, TurnedBoxBoundsCoverItsCorners) {
    const auto b = engine::bounds(cube({1, 0, 0}, 1, turn(45, kY)));
    // The turn brings the corners onto the X and Z axes, sqrt(2) from the centre at x = 1.
    EXPECT_NEAR(b.max.x, 1 + kRoot2, 1e-4f);
    EXPECT_NEAR(b.min.z, -kRoot2, 1e-4f);
    // Y is the turning axis, so the reach along it stays at the half size.
    EXPECT_NEAR(b.max.y, 1.0f, 1e-4f);
}

} // namespace
