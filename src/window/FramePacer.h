#pragma once

namespace window {

// Turns the real time between displayed frames into whole logic frames of exactly 1/60 s, so
// the game runs 60 frames a second whatever the display's refresh (several game rules count
// frames). Time left over carries to the next display frame; a stall longer than
// kMostFramesPerDraw frames is dropped rather than made up in a burst.
class FramePacer {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kMostFramesPerDraw = 5;

    // Logic frames to run now, `elapsed` real seconds after the previous call.
    int framesDue(double elapsed);
    // Real seconds until the next logic frame is due.
    double untilNext() const { return kFrame - owed_; }

private:
    double owed_ = kFrame; // the first call runs a frame at once
};

} // namespace window
