#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// Up to this many keys an object is checked for a repeated one by comparing each new key with
// those before it, which costs no allocation; past it by a hash set. Either way each key costs
// a bounded number of comparisons, so a check is linear in the keys.
inline constexpr std::size_t kKeysComparedInPairs = 32;

// Key equality that counts its calls, so that a test can see a check stay linear.
struct CountedKeyEqual {
    std::size_t* comparisons;
    bool operator()(std::string_view a, std::string_view b) const {
        ++*comparisons;
        // Most keys of one object differ in length or first letter, so memcmp is seldom asked.
        return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
    }
};

} // namespace engine
