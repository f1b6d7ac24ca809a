#pragma once
#include <string>
#include <vector>

namespace window {

// Durations of one kind of work over many frames, in milliseconds, and their summary.
class FrameTimes {
public:
    void add(double milliseconds) { samples_.push_back(milliseconds); }
    std::size_t size() const { return samples_.size(); }
    // The value below which `fraction` of the samples lie (nearest rank); 0 with no samples.
    double percentile(double fraction) const;
    double median() const { return percentile(0.5); }

private:
    std::vector<double> samples_;
};

// "NAME median 1.23 ms p99 4.56 ms", for the measured-run report.
std::string describe(const std::string& name, const FrameTimes& times);

} // namespace window
