#pragma once
#include <glm/glm.hpp>

#include <string_view>

namespace window {

// How a sprite name is drawn: the game's sprites are generated shapes, not pictures. As with a
// picture, the image's colour tints the look's own colour.
struct SpriteLook {
    enum class Shape { Box, Ring };
    Shape shape = Shape::Box;
    // Box: corner radius in reference pixels, or `kRound` for a circle/pill; ring: thickness.
    float radius = 0.0f;
    glm::vec4 color{1.0f};
    char32_t glyph = 0; // an icon drawn over the shape, 0 for none
    glm::vec4 glyphColor{1.0f};
    static constexpr float kRound = 1e6f;
};

// "" is a plain white rectangle (the colour alone shows); names that say what they are
// (background, panel, button, coin, ring, circle, bar, card, lock, tick, arrow_left, ...) get
// that look; anything else is a light rounded panel.
SpriteLook spriteLook(std::string_view sprite);

} // namespace window
