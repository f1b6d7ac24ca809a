/*
 * Finds the scale and centring offset for a framebuffer and its insets.
 */
#include "window/UiLayout.h"

#include <algorithm>

namespace window {

UiLayout UiLayout::fit(glm::ivec2 framebuffer, glm::vec4 safeInsets) {
    UiLayout layout;
    layout.framebuffer = framebuffer;
    const glm::vec2 origin(safeInsets.x, safeInsets.y);
    // Keeping at least one pixel each way leaves the scale positive, which toReference divides by.
    const glm::vec2 area = glm::max(
        glm::vec2(framebuffer) - origin - glm::vec2(safeInsets.z, safeInsets.w), glm::vec2(1.0f));
    layout.scale = std::min(area.x / kReferenceWidth, area.y / kReferenceHeight);
    const glm::vec2 used(kReferenceWidth * layout.scale, kReferenceHeight * layout.scale);
    // A 1920x1200 framebuffer without insets gives scale 1 and offset (0, 60).
    layout.offset = origin + (area - used) * 0.5f;
    return layout;
}

} // namespace window
