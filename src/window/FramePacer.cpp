#include "window/FramePacer.h"

#include <algorithm>

namespace window {

int FramePacer::framesDue(double elapsed) {
    owed_ += std::clamp(elapsed, 0.0, kFrame * kMostFramesPerDraw * 2);
    // A hair of tolerance, so a 60 Hz display whose intervals jitter around 1/60 s neither
    // skips nor doubles frames.
    constexpr double kSlack = 1e-4;
    int due = 0;
    while (owed_ + kSlack >= kFrame && due < kMostFramesPerDraw) {
        owed_ -= kFrame;
        ++due;
    }
    if (due == kMostFramesPerDraw)
        owed_ = std::min(owed_, 0.0 + kFrame * 0.5);
    owed_ = std::max(owed_, -kSlack);
    return due;
}

} // namespace window
