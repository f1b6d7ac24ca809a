#pragma once
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace window {

struct ShapeVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// A shape's triangles: indices into the vertices, three a triangle, counter-clockwise seen from
// outside. Every shape fits the box from -0.5 to 0.5 on each axis; the plane lies at y = 0
// facing up.
struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint32_t> indices;
};

ShapeMesh buildShape(engine::MeshRenderer::Shape shape);

} // namespace window
