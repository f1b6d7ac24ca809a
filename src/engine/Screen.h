#pragma once

namespace engine {

// Size and density of the display the game draws on.
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 480.0f;
};

} // namespace engine
