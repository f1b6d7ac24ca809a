#pragma once
#include "engine/ui/Text.h"
#include "window/ui/FontAtlas.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace window {

// Text placed in a rectangle: kept off its edges by an inner padding, wrapped at spaces to the
// padded width, shrunk from `size` until every line and the whole block fit, centred vertically
// and aligned per line. Text that does not fit even at `smallest` is cut: lines past the bottom
// are dropped and what is too wide ends in an ellipsis, so nothing spills out of its control.
struct TextLayout {
    float size = 0.0f;             // the size it was set at
    std::vector<glm::vec4> lines;  // each line's ink box: x, y, width, height
    std::vector<GlyphQuad> glyphs; // in the rectangle's units
    bool cut = false;              // some of the text did not fit and was left out
};

// Text below this size would be unreadable, in reference units on a full-size screen...
constexpr float kSmallestTextSize = 10.0f;
// ...and in framebuffer pixels on a small one (a phone), whatever the layout's scale.
constexpr float kSmallestTextPixels = 14.0f;

// The gap kept between text and each edge of its rectangle: a share of the text size, never
// more than a share of the rectangle, so a small control still has room for its label.
glm::vec4 paddedRect(glm::vec4 rect, float size);

TextLayout layoutText(const FontAtlas& font, glm::vec4 rect, std::string_view text, float size,
                      engine::Text::Alignment alignment, float smallest = kSmallestTextSize);

// `text` as one line no wider than `width` at `size`: whole when it fits, else cut and ended
// with an ellipsis.
std::string fitLine(const FontAtlas& font, std::string_view text, float size, float width);

} // namespace window
