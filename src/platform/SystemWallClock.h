#pragma once
#include "platform/WallClock.h"

namespace platform {

// The system's own clock, for a game played in a window.
class SystemWallClock : public WallClock {
public:
    std::chrono::system_clock::time_point now() const override;
};

} // namespace platform
