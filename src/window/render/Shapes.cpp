#include "window/render/Shapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace window {
namespace {

using Shape = engine::MeshRenderer::Shape;

// Sharp edges get a vertex per face so each face keeps its own normal.
void addQuad(ShapeMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // The cross product points towards a viewer who sees a, b, c run counter-clockwise: for the
    // box's +z face it is (1,0,0) x (1,1,0) = (0,0,1). The corner d must lie in the same plane.
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c, d})
        mesh.vertices.push_back({p, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void addTriangle(ShapeMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c})
        mesh.vertices.push_back({p, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

ShapeMesh box() {
    ShapeMesh mesh;
    const float h = 0.5f;
    addQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});     // +z
    addQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}); // -z
    addQuad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});     // +x
    addQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}); // -x
    addQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});     // +y
    addQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // -y
    return mesh;
}

// Rings of a surface of revolution round y; `ring(i)` gives the height and radius of ring i
// and its normal's (radial, up) parts. Smooth shading: vertices are shared along a ring.
template <class Ring> void addLathe(ShapeMesh& mesh, int rings, int segments, Ring ring) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    std::vector<bool> pole; // rings shrunk to a point: their side of the band has no triangle
    for (int i = 0; i <= rings; ++i) {
        const auto [y, radius, radial, up] = ring(i);
        pole.push_back(radius < 1e-6f);
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / segments;
            const glm::vec3 around(std::sin(a), 0.0f, std::cos(a));
            mesh.vertices.push_back({glm::vec3(around.x * radius, y, around.z * radius),
                                     glm::normalize(around * radial + glm::vec3(0, up, 0))});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t lower = base + i * row + s;
            const std::uint32_t upper = lower + row;
            if (!pole[i])
                mesh.indices.insert(mesh.indices.end(), {lower, lower + 1, upper});
            if (!pole[i + 1])
                mesh.indices.insert(mesh.indices.end(), {lower + 1, upper + 1, upper});
        }
}

struct RingPoint {
    float y, radius, radial, up;
};

// Round shapes are cut as coarsely as still reads round at their size on screen: a software
// rasteriser shades every vertex of every tree, head and limb in the city on one thread. The
// segments around come in fours, so the outline reaches the unit box on both axes.
ShapeMesh sphere(ShapeDetail detail) {
    ShapeMesh mesh;
    const bool fine = detail == ShapeDetail::Fine;
    const int rings = fine ? 10 : 6;
    addLathe(mesh, rings, fine ? 16 : 8, [&](int i) {
        const float polar = glm::pi<float>() * (1.0f - static_cast<float>(i) / rings);
        return RingPoint{0.5f * std::cos(polar), 0.5f * std::sin(polar), std::sin(polar),
                         std::cos(polar)};
    });
    return mesh;
}

// Radius 0.25, ends at y = -0.5 and 0.5: two half spheres joined by a short tube.
ShapeMesh capsule(ShapeDetail detail) {
    ShapeMesh mesh;
    const float r = 0.25f;
    const bool fine = detail == ShapeDetail::Fine;
    const int half = fine ? 5 : 3;
    addLathe(mesh, 2 * half + 1, fine ? 16 : 8, [&](int i) {
        // Rings 0..half: lower cap; half+1..2*half+1: upper cap.
        const bool upper = i > half;
        const int k = upper ? i - 1 : i;
        const float polar = glm::pi<float>() * (1.0f - static_cast<float>(k) / (2 * half));
        const float centre = upper ? 0.5f - r : -0.5f + r;
        return RingPoint{centre + r * std::cos(polar), r * std::sin(polar), std::sin(polar),
                         std::cos(polar)};
    });
    return mesh;
}

void addDisc(ShapeMesh& mesh, float y, float radius, int segments, bool up) {
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({glm::vec3(0.0f, y, 0.0f), normal});
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / segments;
        mesh.vertices.push_back({glm::vec3(std::sin(a) * radius, y, std::cos(a) * radius), normal});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // The rim runs counter-clockwise seen from above, so a disc facing down swaps the last two
        // indices to face outward.
        if (up)
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
    }
}

ShapeMesh cylinder(ShapeDetail detail) {
    ShapeMesh mesh;
    const int segments = detail == ShapeDetail::Fine ? 24 : 12;
    addLathe(mesh, 1, segments, [](int i) { return RingPoint{i == 0 ? -0.5f : 0.5f, 0.5f, 1, 0}; });
    addDisc(mesh, 0.5f, 0.5f, segments, true);
    addDisc(mesh, -0.5f, 0.5f, segments, false);
    return mesh;
}

ShapeMesh plane() {
    ShapeMesh mesh;
    addQuad(mesh, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
    return mesh;
}

// A ramp: full height at the back (-z), down to the floor at the front (+z).
ShapeMesh wedge() {
    ShapeMesh mesh;
    const float h = 0.5f;
    addQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}); // back
    addQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // floor
    addQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h});   // slope
    addTriangle(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h});            // +x side
    addTriangle(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, -h});         // -x side
    return mesh;
}

} // namespace

ShapeMesh buildShape(Shape shape, ShapeDetail detail) {
    switch (shape) {
    case Shape::Box:
        return box();
    case Shape::Sphere:
        return sphere(detail);
    case Shape::Capsule:
        return capsule(detail);
    case Shape::Cylinder:
        return cylinder(detail);
    case Shape::Plane:
        return plane();
    case Shape::Wedge:
        return wedge();
    }
    return box();
}

} // namespace window
