#pragma once
#include <chrono>

namespace platform {

// The device's wall clock. The game takes the present date and time only from here, so a
// headless run can fix it and replay the same way on any day.
class WallClock {
public:
    virtual ~WallClock() = default;

    virtual std::chrono::system_clock::time_point now() const = 0;
};

} // namespace platform
