/*
 * Turns a sprite's name into the colour, corner radius and icon it is drawn with, by searching the
 * name for known words. The words are tried in a fixed order and the first match decides, so a
 * word that contains another has to be tested before it. Nothing is kept between calls;
 * UiBatch::image tints the returned look and draws it.
 */
#include "window/ui/SpriteLook.h"

namespace window {
namespace {

bool has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

const glm::vec4 kBackground{0.08f, 0.1f, 0.16f, 1.0f};
// Opaque: a panel hides whatever panel lies under it.
const glm::vec4 kPanel{0.09f, 0.12f, 0.2f, 1.0f};
const glm::vec4 kButton{0.16f, 0.42f, 0.85f, 1.0f};
const glm::vec4 kVideoButton{0.18f, 0.62f, 0.3f, 1.0f};
const glm::vec4 kCard{0.17f, 0.24f, 0.38f, 1.0f};

} // namespace

SpriteLook spriteLook(std::string_view sprite) {
    SpriteLook look;
    if (sprite.empty())
        return look;
    // Has to come before the test for "back" below, or a background would turn into a blue button
    // with an arrow. The radius stays 0, so its corners are square.
    if (has(sprite, "background")) {
        look.color = kBackground;
        return look;
    }
    // The colour stays white here, so the image's own colour shows unchanged.
    if (has(sprite, "ring")) {
        look.shape = SpriteLook::Shape::Ring;
        look.radius = 24.0f;
        return look;
    }
    look.radius = 18.0f;
    if (has(sprite, "coin")) {
        look.radius = SpriteLook::kRound;
        look.color = {1.0f, 0.78f, 0.2f, 1.0f};
        look.glyph = U'$';
        look.glyphColor = {0.45f, 0.3f, 0.0f, 1.0f};
    } else if (has(sprite, "stamp")) {
        look.radius = SpriteLook::kRound;
        look.color = {0.8f, 0.16f, 0.16f, 1.0f};
        look.glyph = U'\u2713';
    } else if (has(sprite, "circle") || has(sprite, "knob")) {
        look.radius = SpriteLook::kRound;
    } else if (has(sprite, "tick")) {
        look.radius = SpriteLook::kRound;
        look.color = {0.2f, 0.7f, 0.3f, 1.0f};
        look.glyph = U'\u2713';
    } else if (has(sprite, "lock")) {
        look.color = {0.02f, 0.03f, 0.05f, 0.72f};
        look.glyph = U'\u2716';
        look.glyphColor = {0.85f, 0.85f, 0.9f, 1.0f};
    } else if (has(sprite, "bar_frame")) {
        // Tested before plain "bar", which this name also contains.
        look.radius = 8.0f;
        look.color = {0.05f, 0.06f, 0.09f, 0.9f};
    } else if (has(sprite, "bar")) {
        look.radius = 8.0f;
        look.color = {0.3f, 0.8f, 0.4f, 1.0f};
    } else if (has(sprite, "video")) {
        // Tested ahead of "button", so "video_button" comes out green, not blue.
        look.color = kVideoButton;
    } else if (has(sprite, "arrow_left") || has(sprite, "back")) {
        look.color = kButton;
        look.glyph = U'\u25C0';
    } else if (has(sprite, "arrow_right")) {
        look.color = kButton;
        look.glyph = U'\u25B6';
    } else if (has(sprite, "button") || has(sprite, "tab")) {
        look.color = kButton;
    } else if (has(sprite, "card")) {
        look.color = kCard;
    } else if (has(sprite, "panel") || has(sprite, "scroll") || has(sprite, "dialog")) {
        look.radius = 28.0f;
        look.color = kPanel;
    } else {
        look.color = {0.85f, 0.88f, 0.95f, 1.0f};
    }
    return look;
}

} // namespace window
