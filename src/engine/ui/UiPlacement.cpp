/*
 * Fits the 1920x1080 layout to a screen's shape and maps points back. forScreen fixes the extent,
 * place shifts rect edges by shares of the extra space, and toElement inverts that for pointer
 * input, so points must be in reference units, not pixels.
 */
#include "engine/ui/UiPlacement.h"

#include "engine/ui/UiElement.h"

namespace engine {

UiPlacement UiPlacement::forScreen(float width, float height) {
    UiPlacement placement;
    // The negated test also catches NaN, which fails each comparison, and keeps zero out of the
    // divisions below.
    if (!(width > 0.0f && height > 0.0f))
        return placement;
    const float aspect = width / height;
    // A 2400x1080 screen gives 2400x1080 units; 1024x768 gives 1920x1440.
    if (aspect >= kReferenceWidth / kReferenceHeight)
        placement.extent = {kReferenceHeight * aspect, kReferenceHeight};
    else
        placement.extent = {kReferenceWidth, kReferenceWidth / aspect};
    return placement;
}

glm::vec4 UiPlacement::screenRect() const {
    const glm::vec2 origin = -extra() * 0.5f;
    return {origin.x, origin.y, extent.x, extent.y};
}

glm::vec4 UiPlacement::place(glm::vec4 rect, glm::vec2 anchorMin, glm::vec2 anchorMax) const {
    // Offsets from the centre: an anchor of 0.5 leaves the edge where the 16:9 layout put it.
    const glm::vec2 low = (anchorMin - 0.5f) * extra();
    // With 480 extra units across, anchors 0 and 1 move the left edge by -240 and the right by
    // +240, widening the rect by 480.
    const glm::vec2 high = (anchorMax - 0.5f) * extra();
    const glm::vec2 topLeft = glm::vec2(rect.x, rect.y) + low;
    const glm::vec2 bottomRight = glm::vec2(rect.x + rect.z, rect.y + rect.w) + high;
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

glm::vec4 UiPlacement::place(const UiElement& element) const {
    return place(element.rect, element.anchorLow(), element.anchorHigh());
}

glm::vec2 UiPlacement::toElement(const UiElement& element, glm::vec2 point) const {
    const glm::vec4 authored = element.rect;
    const glm::vec4 placed = place(element);
    // Authored x 100, width 400, placed at -140, width 880: point 300 is 440 in, scaled to 200,
    // giving 300.
    glm::vec2 local = point - glm::vec2(placed.x, placed.y);
    // A stretched rect maps back in proportion; an empty one only by its offset.
    if (placed.z > 0.0f && authored.z > 0.0f)
        local.x *= authored.z / placed.z;
    if (placed.w > 0.0f && authored.w > 0.0f)
        local.y *= authored.w / placed.w;
    return glm::vec2(authored.x, authored.y) + local;
}

bool rectContains(glm::vec4 rect, glm::vec2 point) {
    // Right and bottom edges are excluded, so rects sharing an edge never both contain a point.
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.z &&
           point.y < rect.y + rect.w;
}

} // namespace engine
