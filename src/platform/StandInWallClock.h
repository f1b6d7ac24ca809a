#pragma once
#include "platform/WallClock.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace engine {
struct Time;
}

namespace platform {

// The headless clock: a fixed start that moves on with the engine's real frame time (not the
// scaled game time, which a pause nearly stops), plus whatever the runner advances it by. It
// reads nothing from the system, so a run shows the same times every time it is replayed.
class StandInWallClock : public WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Seconds = std::chrono::duration<double>;

    // Years a start may name: within what the system clock's count can hold with room to
    // advance.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2199;

    explicit StandInWallClock(const engine::Time& time);

    // 2025-01-01T12:00:00 UTC, the start when none is given.
    static TimePoint defaultStart();
    // "YYYY-MM-DDTHH:MM:SS", read as UTC so a run is the same in every time zone; nullopt for
    // anything else, a date that does not exist or a year outside kFirstYear..kLastYear.
    static std::optional<TimePoint> parseStart(std::string_view text);

    TimePoint now() const override;

    // The time shown when the engine's real time was 0; earlier advances are dropped.
    void setStart(TimePoint start) {
        start_ = start;
        offset_ = {};
    }
    // Moves the clock on (or back, for a negative count, as a player resetting the device's
    // time would). False, and the clock unchanged, when it would leave kFirstYear..kLastYear.
    bool advance(Seconds by);

private:
    const engine::Time& time_;
    TimePoint start_;
    std::chrono::system_clock::duration offset_{};
};

} // namespace platform
