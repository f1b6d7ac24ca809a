#pragma once
#include "engine/ui/Image.h"

#include <glm/glm.hpp>

#include <vector>

namespace window {

// The filled part of an image's rectangle (x, y, width, height from the top left) as triangles,
// three points each. Nothing for an empty fill, the whole rectangle for a full one or for
// FillMethod::None. A radial fill is the wedge swept from the origin's edge through
// `amount` of a turn about the centre, clipped to the rectangle.
std::vector<glm::vec2> fillTriangles(glm::vec4 rect, engine::Image::FillMethod method,
                                     engine::Image::FillOrigin origin, bool clockwise,
                                     float amount);

// The same for an image's own fill fields, in `rect` (the image's rect as placed on screen).
std::vector<glm::vec2> fillTriangles(glm::vec4 rect, const engine::Image& image);

} // namespace window
