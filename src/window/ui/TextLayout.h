#pragma once
#include "engine/ui/Text.h"
#include "window/ui/FontAtlas.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace window {

// Text placed in a rectangle: wrapped at spaces to its width, shrunk from `size` until every
// line and the whole block fit, centred vertically and aligned per line.
struct TextLayout {
    float size = 0.0f;             // the size it was set at
    std::vector<glm::vec4> lines;  // each line's ink box: x, y, width, height
    std::vector<GlyphQuad> glyphs; // in the rectangle's units
};

// Text below this size would be unreadable: it is drawn at it, over the edges if need be.
constexpr float kSmallestTextSize = 10.0f;

TextLayout layoutText(const FontAtlas& font, glm::vec4 rect, std::string_view text, float size,
                      engine::Text::Alignment alignment);

} // namespace window
