#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain-text diagnostic lines; no levels. The lines are kept so checks can ask what was written:
// every one while a run can still check them (keepAll), otherwise only recent ones, so a long
// session's memory does not grow with its log. The sinks see every line either way.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    // Lines always kept, unless every one is: the last kRecentLines written, at least.
    static constexpr std::size_t kRecentLines = 2000;

    void write(std::string_view line);
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void clearSinks() { sinks_.clear(); }

    // On: every line from now on is kept; off: only the recent ones are, from now on.
    void keepAll(bool keep);

    // The lines kept, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    // Lines written so far, kept or not.
    std::size_t written() const { return written_; }

    static Sink stderrSink();
    // Appends each line to a file; returns an empty sink when the file cannot be opened.
    static Sink fileSink(const std::string& path);

private:
    void trim();

    std::vector<std::string> lines_;
    std::vector<Sink> sinks_;
    std::size_t written_ = 0;
    bool keepAll_ = false;
};

} // namespace engine
