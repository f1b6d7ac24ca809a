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

// Round shapes come cut finely for meshes seen large and coarsely for the many seen small (and
// for shadows); the others have one cut.
enum class ShapeDetail { Fine, Coarse };

ShapeMesh buildShape(engine::MeshRenderer::Shape shape, ShapeDetail detail = ShapeDetail::Fine);

} // namespace window
