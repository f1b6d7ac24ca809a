/*
 * Checks the meshes that buildShape returns, once for each listed shape and detail level, without
 * drawing anything. One parameterised test measures bounds, normal lengths and index range; the
 * other walks the index list in threes and compares winding, convexity and vertex normals with
 * each face. Both build their mesh afresh, so no state passes between them. A last plain test pins
 * which way the plane and the wedge face, which the bounds cannot tell.
 */
#include "window/render/Shapes.h"

#include <gtest/gtest.h>

namespace {

using Shape = engine::MeshRenderer::Shape;

struct ShapeCase {
    Shape shape;
    const char* name;
    glm::vec3 low, high; // the bounds it must reach exactly
    window::ShapeDetail detail = window::ShapeDetail::Fine;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapesTest, FillsTheUnitBoxWithWellFormedTriangles) {
    const window::ShapeMesh mesh = window::buildShape(GetParam().shape, GetParam().detail);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], GetParam().low[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(high[axis], GetParam().high[axis], 1e-4f) << "axis " << axis;
    }
    for (const auto index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
}

// Every shape is convex: seen from outside each triangle turns counter-clockwise, the whole
// shape lies behind its plane, and its vertex normals lean the same way as the face.
TEST_P(ShapesTest, TrianglesFaceOutwards) {
    const window::ShapeMesh mesh = window::buildShape(GetParam().shape, GetParam().detail);
    int degenerate = 0;
    // Relies on the index count being a multiple of three, which the test above asserts; t + 1 and
    // t + 2 are read without a check here.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area. A near-zero one gives no usable
        // direction, and normalising it could yield NaN, so the triangle is counted and skipped.
        if (glm::length(cross) < 1e-7f) { // the sphere's poles close with slivers
            ++degenerate;
            continue;
        }
        const glm::vec3 face = glm::normalize(cross);
        for (const auto* v : {&a, &b, &c})
            EXPECT_GT(glm::dot(face, v->normal), 0.0f) << "triangle " << t / 3;
        // Compares with the whole mesh, not just neighbouring triangles; the 1e-4 lets vertices in
        // the same plane through despite rounding.
        for (const auto& v : mesh.vertices)
            ASSERT_LE(glm::dot(face, v.position - a.position), 1e-4f) << "triangle " << t / 3;
    }
    // Integer division caps the skipped triangles at an eighth: 96 indices make 32 triangles and
    // allow 4, while a mesh of fewer than eight triangles allows none.
    EXPECT_LE(degenerate, static_cast<int>(mesh.indices.size() / 3 / 8));
}

INSTANTIATE_TEST_SUITE_P(
    All, ShapesTest,
    ::testing::Values(ShapeCase{Shape::Box, "box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{Shape::Sphere, "sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{
                          Shape::Capsule, "capsule", {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
                      ShapeCase{Shape::Cylinder, "cylinder", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{Shape::Plane, "plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
                      ShapeCase{Shape::Wedge, "wedge", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{Shape::Sphere, "coarse_sphere", glm::vec3(-0.5f), glm::vec3(0.5f),
                                window::ShapeDetail::Coarse},
                      ShapeCase{Shape::Capsule,
                                "coarse_capsule",
                                {-0.25f, -0.5f, -0.25f},
                                {0.25f, 0.5f, 0.25f},
                                window::ShapeDetail::Coarse},
                      ShapeCase{Shape::Cylinder, "coarse_cylinder", glm::vec3(-0.5f),
                                glm::vec3(0.5f), window::ShapeDetail::Coarse}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapesTest, ThePlaneFacesUpAndTheWedgeSlopesDownToTheFront) {
    for (const auto& v : window::buildShape(Shape::Plane).vertices)
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    // A 45 degree slope has a normal near (0, 0.71, 0.71) and passes both limits; a face square to
    // an axis has a zero in at least one of them and cannot.
    bool slope = false;
    for (const auto& v : window::buildShape(Shape::Wedge).vertices)
        slope = slope || (v.normal.y > 0.5f && v.normal.z > 0.5f);
    EXPECT_TRUE(slope);
    // Nothing of the wedge stands at the front top corner.
    for (const auto& v : window::buildShape(Shape::Wedge).vertices)
        EXPECT_FALSE(v.position.y > 0.4f && v.position.z > 0.4f);
}

} // namespace
