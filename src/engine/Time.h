#pragma once
#include <cstdint>

namespace engine {

// Frame clock. Game time follows `scale`; real time does not. A suspended game's clock stands
// still whatever its scale (a full-screen ad over it), and `scale` stays the game's own.
struct Time {
    double scale = 1.0;
    bool suspended = false;
    double delta = 0.0;         // game-time seconds of this frame
    double unscaledDelta = 0.0; // real seconds of this frame
    double time = 0.0;          // game time since start
    double realtime = 0.0;      // real time since start
    std::int64_t frame = 0;     // frames run so far; the one running now during a frame

    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrame = 1.0 / 3.0; // long frames are clamped to this

    float deltaTime() const { return static_cast<float>(delta); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta); }

    void advance(double realSeconds) {
        if (realSeconds > kMaxFrame)
            realSeconds = kMaxFrame;
        if (realSeconds < 0)
            realSeconds = 0;
        ++frame;
        unscaledDelta = realSeconds;
        delta = suspended ? 0.0 : realSeconds * scale;
        realtime += unscaledDelta;
        time += delta;
    }
};

} // namespace engine
