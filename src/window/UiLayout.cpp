/*
 * Fits the reference layout into the framebuffer left inside the insets, then maps elements
 * through that result.
 */
#include "window/UiLayout.h"

#include "engine/ui/UiElement.h"

namespace window {

UiLayout UiLayout::fit(glm::ivec2 framebuffer, glm::vec4 safeInsets) {
    UiLayout layout;
    layout.framebuffer = framebuffer;
    const glm::vec2 origin(safeInsets.x, safeInsets.y);
    // At least one pixel a side, so insets larger than the framebuffer cannot make the scale zero,
    // which toReference() divides by.
    const glm::vec2 area = glm::max(
        glm::vec2(framebuffer) - origin - glm::vec2(safeInsets.z, safeInsets.w), glm::vec2(1.0f));
    layout.placement = engine::UiPlacement::forScreen(area.x, area.y);
    layout.scale = area.x / layout.placement.extent.x;
    // The screen's left (top) edge is at -extra/2 in reference units.
    layout.offset = origin + layout.placement.extra() * 0.5f * layout.scale;
    return layout;
}

glm::vec4 UiLayout::toScreen(const engine::UiElement& element) const {
    return toScreen(placement.place(element));
}

} // namespace window
