/*
 * Reads the system's clock afresh at each call, keeping no state.
 */
#include "platform/SystemWallClock.h"

namespace platform {

std::chrono::system_clock::time_point SystemWallClock::now() const {
    return std::chrono::system_clock::now();
}

} // namespace platform
