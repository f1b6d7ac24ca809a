#pragma once
#include <glm/glm.hpp>

namespace window {

// Places the UI's 16:9 reference layout (the rectangles of the scene's UI elements) in a
// framebuffer: one uniform scale, centred inside the safe area, so nothing is cut or stretched.
struct UiLayout {
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    glm::ivec2 framebuffer{1920, 1080}; // pixels
    float scale = 1.0f;                 // framebuffer pixels per reference pixel
    glm::vec2 offset{0.0f};             // framebuffer position of the reference origin

    // `safeInsets` are the framebuffer pixels to keep clear: left, top, right, bottom.
    static UiLayout fit(glm::ivec2 framebuffer, glm::vec4 safeInsets = glm::vec4(0.0f));

    glm::vec2 toScreen(glm::vec2 reference) const { return offset + reference * scale; }
    // x, y, width, height from the top left, as the UI elements store them.
    glm::vec4 toScreen(glm::vec4 rect) const {
        const glm::vec2 origin = toScreen(glm::vec2(rect.x, rect.y));
        return {origin.x, origin.y, rect.z * scale, rect.w * scale};
    }
    glm::vec2 toReference(glm::vec2 screen) const { return (screen - offset) / scale; }
};

} // namespace window
