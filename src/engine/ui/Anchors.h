#pragma once
#include "engine/scene/ComponentCheck.h"

#include <cassert>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Anchors as scene files give them: lists of two fractions of the screen, 0,0 top left and 1,1
// bottom right (see UiPlacement). UI elements and inset cameras both carry a pair.

// The anchor as a point; scene loads check it holds two numbers, code must keep it so.
inline glm::vec2 anchorPoint(const std::vector<float>& anchor) {
    assert(anchor.size() == 2 && "an anchor is [x, y]");
    return anchor.size() == 2 ? glm::vec2(anchor[0], anchor[1]) : glm::vec2(0.5f);
}

// A load's check of one pair (a failed check throws): two numbers each, fractions, the low one
// not past the high one.
inline void checkAnchors(const std::vector<float>& anchorMin, const std::vector<float>& anchorMax,
                         const ComponentCheck& check) {
    for (const auto& [anchor, field] :
         {std::pair{&anchorMin, "anchorMin"}, std::pair{&anchorMax, "anchorMax"}}) {
        if (anchor->size() != 2)
            check.fail(field,
                       "expected [x, y], found " + std::to_string(anchor->size()) + " numbers");
        for (float f : *anchor)
            if (!(f >= 0.0f && f <= 1.0f))
                check.fail(field, "fractions of the screen go from 0 to 1");
    }
    for (std::size_t axis = 0; axis < 2; ++axis)
        if (anchorMin[axis] > anchorMax[axis])
            check.fail("anchorMax", "is left of or above anchorMin");
}

} // namespace engine
