#pragma once
#include <glm/glm.hpp>

namespace engine {

class UiElement;

// The UI's reference layout on a screen of any shape. Rects are authored for 1920x1080; a wider
// screen keeps the height and adds width, a taller one keeps the width and adds height. The
// 1920x1080 block stays centred, so its coordinates keep meaning what they say: the screen runs
// from -extra/2 to 1920 (1080) + extra/2, and an element anchored at the centre never moves.
struct UiPlacement {
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    glm::vec2 extent{kReferenceWidth, kReferenceHeight}; // the screen in reference units

    // The placement for a screen of `width` x `height` (any unit); a degenerate size is 16:9.
    static UiPlacement forScreen(float width, float height);

    glm::vec2 extra() const { return extent - glm::vec2(kReferenceWidth, kReferenceHeight); }
    // The whole screen as a rect: what a full-screen backdrop covers.
    glm::vec4 screenRect() const;
    // Where a rect with these anchors lies on this screen.
    glm::vec4 place(glm::vec4 rect, glm::vec2 anchorMin, glm::vec2 anchorMax) const;
    glm::vec4 place(const UiElement& element) const;
    // A screen point as the element sees it: in its authored rect's frame, so its own pointer
    // code (slider values, stick centres) keeps working on the rect it was given.
    glm::vec2 toElement(const UiElement& element, glm::vec2 point) const;
};

// Whether a point lies in a rect (x, y, width, height), left and top edges included.
bool rectContains(glm::vec4 rect, glm::vec2 point);

} // namespace engine
