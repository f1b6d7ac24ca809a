#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain-text diagnostic lines; no levels. Every line is kept so checks can ask what was written.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    void write(std::string_view line);
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void clearSinks() { sinks_.clear(); }

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;

    static Sink stderrSink();
    // Appends each line to a file; returns an empty sink when the file cannot be opened.
    static Sink fileSink(const std::string& path);

private:
    std::vector<std::string> lines_;
    std::vector<Sink> sinks_;
};

} // namespace engine
