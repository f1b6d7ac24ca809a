#pragma once
#include "engine/ui/UiPlacement.h"

#include <glm/glm.hpp>

namespace engine {
class UiElement;
}

namespace window {

// Places the UI's reference layout in a framebuffer: the reference grows to the safe area's
// shape (see engine::UiPlacement), then one uniform scale fills the safe area with it, so
// nothing is cut or stretched and anchored elements reach the screen's edges.
struct UiLayout {
    static constexpr float kReferenceWidth = engine::UiPlacement::kReferenceWidth;
    static constexpr float kReferenceHeight = engine::UiPlacement::kReferenceHeight;

    glm::ivec2 framebuffer{1920, 1080}; // pixels
    float scale = 1.0f;                 // framebuffer pixels per reference pixel
    glm::vec2 offset{0.0f};             // framebuffer position of the reference origin
    engine::UiPlacement placement;      // the reference grown to the safe area's shape

    // `safeInsets` are the framebuffer pixels to keep clear: left, top, right, bottom.
    static UiLayout fit(glm::ivec2 framebuffer, glm::vec4 safeInsets = glm::vec4(0.0f));

    // Held upright (taller than wide): the landscape UI would not fit readably.
    bool portrait() const { return framebuffer.y > framebuffer.x; }

    glm::vec2 toScreen(glm::vec2 reference) const { return offset + reference * scale; }
    // x, y, width, height from the top left, as the UI elements store them.
    glm::vec4 toScreen(glm::vec4 rect) const {
        const glm::vec2 origin = toScreen(glm::vec2(rect.x, rect.y));
        return {origin.x, origin.y, rect.z * scale, rect.w * scale};
    }
    // An element's rect placed by its anchors, in framebuffer pixels.
    glm::vec4 toScreen(const engine::UiElement& element) const;
    glm::vec2 toReference(glm::vec2 screen) const { return (screen - offset) / scale; }
};

} // namespace window
