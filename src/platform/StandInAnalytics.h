#pragma once
#include "platform/Analytics.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Our analytics SDK: appends each event as one JSON line {"event": name, "time": UTC} to a file
// and keeps the names in memory: every one while a run can still check them (keepAll), otherwise
// only recent ones, so a long session does not grow. An event that cannot be written is still
// kept.
class StandInAnalytics : public Analytics {
public:
    // As a path: keep the events in memory only, as the save store's ":memory:" does.
    static constexpr const char* kMemoryOnly = ":memory:";

    // An empty path means defaultPath().
    explicit StandInAnalytics(std::string path = {});

    // Names always kept, unless every one is: the last kRecentEvents sent, at least.
    static constexpr std::size_t kRecentEvents = 256;

    // $XDG_DATA_HOME/ironshift/analytics.jsonl, or ~/.local/share/ironshift/analytics.jsonl;
    // empty when neither variable gives an absolute folder.
    static std::string defaultPath();

    void logEvent(const std::string& name) override;

    const std::string& path() const { return path_; }
    bool seen(const std::string& name) const;
    const std::vector<std::string>& events() const { return events_; }
    // On: every name from now on is kept; off: only the recent ones are, from now on.
    void keepAll(bool keep);

private:
    void trim();

    std::string path_;
    std::vector<std::string> events_;
    bool keepAll_ = false;
};

} // namespace platform
