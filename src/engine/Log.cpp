#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    ++written_;
    trim();
    for (auto& sink : sinks_)
        sink(line);
}

void Log::keepAll(bool keep) {
    keepAll_ = keep;
    trim();
}

// The oldest lines go a window at a time, so a write costs the same on average however long
// the log is.
void Log::trim() {
    if (keepAll_ || lines_.size() < 2 * kRecentLines)
        return;
    lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(kRecentLines));
}

bool Log::contains(std::string_view text) const {
    // Matches whole lines, not parts of them.
    for (const auto& line : lines_)
        if (line == text)
            return true;
    return false;
}

Log::Sink Log::stderrSink() {
    return [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
}

Log::Sink Log::fileSink(const std::string& path) {
    // Shared because std::function needs a copyable callable and a stream cannot be copied; the
    // last copy closes the file.
    auto file = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*file)
        return {};
    return [file](std::string_view line) { *file << line << '\n' << std::flush; };
}

} // namespace engine
