/*
 * Records analytics events in memory and, unless the path is kMemoryOnly, as JSON lines in a file.
 * logEvent stores the name and trims the list before it touches the disk, so a write that throws
 * still leaves the event visible to seen. The path is settled once, in the constructor.
 */
#include "platform/StandInAnalytics.h"

#include "platform/SdkError.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Gives text such as 2025-01-01T12:00:00Z, 20 characters, which fits the buffer with its
// terminator.
std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// An unset, empty or relative value gives an empty path, so the data never lands relative to the
// working folder.
std::filesystem::path absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value)
        return {};
    std::filesystem::path folder(value);
    return folder.is_absolute() ? folder : std::filesystem::path{};
}

} // namespace

// The path may still be empty after defaultPath; that is not refused here but at the first
// logEvent.
StandInAnalytics::StandInAnalytics(std::string path)
    : path_(path.empty() ? defaultPath() : std::move(path)) {}

std::string StandInAnalytics::defaultPath() {
    std::filesystem::path data = absoluteFolder("XDG_DATA_HOME");
    if (data.empty()) {
        const std::filesystem::path home = absoluteFolder("HOME");
        if (home.empty())
            return {};
        data = home / ".local" / "share";
    }
    return (data / "ironshift" / "analytics.jsonl").string();
}

void StandInAnalytics::logEvent(const std::string& name) {
    if (name.empty())
        throw SdkError("analytics: event name is empty");
    events_.push_back(name);
    trim();
    if (path_ == kMemoryOnly)
        return;
    if (path_.empty())
        throw SdkError("analytics: no data folder (neither XDG_DATA_HOME nor HOME is set)");
    const std::filesystem::path file(path_);
    // A failure here needs no report of its own, since opening the file then fails and the write
    // test below throws.
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::app);
    nlohmann::ordered_json line;
    line["event"] = name;
    line["time"] = utcNow();
    // dump escapes line breaks inside a name, so each event stays on one line. A file that did not
    // open also fails this test.
    if (!(out << line.dump() << '\n'))
        throw SdkError("analytics: cannot write " + path_);
}

void StandInAnalytics::keepAll(bool keep) {
    keepAll_ = keep;
    trim();
}

// The oldest names go a window at a time, so an event costs the same on average.
void StandInAnalytics::trim() {
    // With a window of 256 the list grows to 511 untouched; the 512th name cuts it back to the
    // newest 256.
    if (keepAll_ || events_.size() < 2 * kRecentEvents)
        return;
    events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(kRecentEvents));
}

// Searches only the names still kept, so a trimmed event counts as not seen.
bool StandInAnalytics::seen(const std::string& name) const {
    return std::find(events_.begin(), events_.end(), name) != events_.end();
}

} // namespace platform
