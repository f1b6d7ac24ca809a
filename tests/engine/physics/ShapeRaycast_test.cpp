/*
 * Casts single rays at a ball, a straight and a turned cube and a capsule, and checks where and
 * whether they enter. Each table row names a shape, a ray and the expected distance and normal;
 * one parameterised test normalises the direction, calls raycastShape() and compares. Only entry
 * from outside counts as a hit, so rays that start inside expect none.
 */
#include "engine/physics/ShapeRaycast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

using engine::Box;
using engine::Capsule;
using engine::Shape;
using engine::Sphere;

namespace {

// Serves both as a component of a 45 degree unit vector and as the reach of the turned cube's
// corners, half size 0.5 times sqrt(2).
const float kHalfRoot2 = std::sqrt(0.5f);
const Shape kBall = Sphere{{0, 0, 0}, 1};
const Shape kCube = Box{{0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(0.5f)};
const Shape kTurnedCube =
    Box{{0, 0, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), glm::vec3(0.5f)};
// The end points are ball centres, so the tip is at y = 1.5.
const Shape kPill = Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f};

// One ray and its result. Rows that expect a miss leave normal at its default, as it is not read
// for them.
struct RayCase {
    std::string name;
    Shape shape;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::optional<float> distance; // empty: no hit
    glm::vec3 normal{0.0f};
};
std::ostream& operator<<(std::ostream& out, const RayCase& c) {
    return out << c.name;
}

class ShapeRaycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRaycast, EntersWhereExpected) {
    const RayCase& c = GetParam();
    // Unit length makes the returned distance a world length, which the slanted row with direction
    // (1, -1, 0) depends on.
    const glm::vec3 direction = glm::normalize(c.direction);
    const auto hit = engine::raycastShape(c.shape, c.origin, direction, c.maxDistance);
    // Once this holds, hit and expected distance are both present or both empty, so the return
    // below also guards the dereference of c.distance.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit)
        return;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
    // Built from the expected distance, not the returned one, so a wrong distance cannot vouch for
    // a wrong point.
    const glm::vec3 point = c.origin + direction * *c.distance;
    EXPECT_NEAR(glm::distance(hit->point, point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f);
}

const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    EachShape, ShapeRaycast,
    ::testing::Values(
        RayCase{"SphereFront", kBall, {-5, 0, 0}, {1, 0, 0}, kInf, 4.0f, {-1, 0, 0}},
        RayCase{"SphereJustWithinMax", kBall, {-5, 0, 0}, {1, 0, 0}, 4.001f, 4.0f, {-1, 0, 0}},
        RayCase{"SphereBeyondMax", kBall, {-5, 0, 0}, {1, 0, 0}, 3.99f, std::nullopt},
        RayCase{"SphereBehindTheOrigin", kBall, {-5, 0, 0}, {-1, 0, 0}, kInf, std::nullopt},
        RayCase{"SphereFromInside", kBall, {0.2f, 0, 0}, {1, 0, 0}, kInf, std::nullopt},
        RayCase{
            "SphereFromInsideFacingTheCentre", kBall, {0.2f, 0, 0}, {-1, 0, 0}, kInf, std::nullopt},
        RayCase{"SphereGrazedAside", kBall, {-5, 1.01f, 0}, {1, 0, 0}, kInf, std::nullopt},
        RayCase{"BoxTopFace", kCube, {0.2f, 4, 0.1f}, {0, -1, 0}, kInf, 3.5f, {0, 1, 0}},
        RayCase{"BoxFromInside", kCube, {0, 0, 0}, {0, -1, 0}, kInf, std::nullopt},
        RayCase{"BoxAlongAFaceOutside", kCube, {-5, 0.6f, 0}, {1, 0, 0}, kInf, std::nullopt},
        // At z = 0.6 a straight box is missed; turned 45 degrees its -X face (normal
        // (-1, 0, 1) / sqrt 2) crosses the ray at x = 0.6 - sqrt(0.5).
        RayCase{"StraightBoxMissedBeside", kCube, {-5, 0, 0.6f}, {1, 0, 0}, kInf, std::nullopt},
        RayCase{"TurnedBoxFace",
                kTurnedCube,
                {-5, 0, 0.6f},
                {1, 0, 0},
                kInf,
                5.0f + 0.6f - kHalfRoot2,
                {-kHalfRoot2, 0, kHalfRoot2}},
        RayCase{"TurnedBoxMissedPastTheCorner",
                kTurnedCube,
                {-5, 0, 0.72f},
                {1, 0, 0},
                kInf,
                std::nullopt},
        RayCase{"CapsuleSide", kPill, {-5, 0.5f, 0}, {1, 0, 0}, kInf, 4.5f, {-1, 0, 0}},
        RayCase{"CapsuleTopOnAxis", kPill, {0, 5, 0}, {0, -1, 0}, kInf, 3.5f, {0, 1, 0}},
        // Off the axis the top ball is met at y = 1 + sqrt(0.25 - 0.09) = 1.4.
        RayCase{"CapsuleTopOffAxis", kPill, {0.3f, 5, 0}, {0, -1, 0}, kInf, 3.6f, {0.6f, 0.8f, 0}},
        RayCase{"CapsuleParallelBeside", kPill, {0.6f, 5, 0}, {0, -1, 0}, kInf, std::nullopt},
        // Aimed at the centre of the top ball.
        RayCase{"CapsuleSlanted",
                kPill,
                {-5, 6, 0},
                {1, -1, 0},
                kInf,
                std::sqrt(50.0f) - 0.5f,
                {-kHalfRoot2, kHalfRoot2, 0}},
        RayCase{"CapsuleFromInside", kPill, {0, 1.2f, 0}, {1, 0, 0}, kInf, std::nullopt}),
    [](const auto& info) { return info.param.name; });

} // namespace
