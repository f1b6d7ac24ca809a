#pragma once
#include <array>

namespace window {

// A game pad as last read, in GLFW's gamepad layout: its 15 buttons, then the left and right
// triggers as two more, and the two sticks' axes.
struct GamepadReading {
    std::array<bool, 17> buttons{};
    std::array<float, 4> axes{};
};

// The first game pad connected; false (and `reading` left alone) when there is none.
bool readGamepad(GamepadReading& reading);

} // namespace window
