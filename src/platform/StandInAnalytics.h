#pragma once
#include "platform/Analytics.h"

#include <string>
#include <vector>

namespace platform {

// Our analytics SDK: appends each event as one JSON line {"event": name, "time": UTC} to a file
// and keeps the names in memory. An event that cannot be written is still kept.
class StandInAnalytics : public Analytics {
public:
    // As a path: keep the events in memory only, as the save store's ":memory:" does.
    static constexpr const char* kMemoryOnly = ":memory:";

    // An empty path means defaultPath().
    explicit StandInAnalytics(std::string path = {});

    // $XDG_DATA_HOME/ironshift/analytics.jsonl, or ~/.local/share/ironshift/analytics.jsonl;
    // empty when neither variable gives an absolute folder.
    static std::string defaultPath();

    void logEvent(const std::string& name) override;

    const std::string& path() const { return path_; }
    bool seen(const std::string& name) const;
    const std::vector<std::string>& events() const { return events_; }

private:
    std::string path_;
    std::vector<std::string> events_;
};

} // namespace platform
