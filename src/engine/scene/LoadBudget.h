#pragma once
#include <cstddef>
#include <limits>
#include <string>

namespace engine {

// What one scene load is thought to take in memory, added up as the load goes (text, parsed
// files, templates, objects laid out and built, components, names), against a budget: a
// hostile file is refused while the estimate passes it, long before the machine runs short.
// The figures are estimates of a load's peak, not a count of the allocator's bytes.
class LoadBudget {
public:
    // Rough costs of what a load holds, each from reading to the built scene.
    static constexpr std::size_t kPerTextByte = 14; // the text, the parser's and document's
    static constexpr std::size_t kPerTemplate = 768;
    static constexpr std::size_t kPerObject = 448;
    static constexpr std::size_t kPerComponent = 192;
    static constexpr std::size_t kPerField = 64;

    LoadBudget() = default;
    explicit LoadBudget(std::size_t bytes) : limit_(bytes) {}

    // False once the estimate, with `bytes` more, passes the budget; then the load stops.
    bool charge(std::size_t bytes) {
        used_ = bytes > kMost - used_ ? kMost : used_ + bytes;
        return used_ <= limit_;
    }
    // `count` times `each`, without overflow.
    bool charge(std::size_t count, std::size_t each) {
        return charge(count > kMost / each ? kMost : count * each);
    }
    std::size_t used() const { return used_; }
    std::size_t limit() const { return limit_; }

    // What a load past the budget is refused with.
    std::string exceededError() const;

private:
    static constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max();
    std::size_t limit_ = kMost;
    std::size_t used_ = 0;
};

} // namespace engine
