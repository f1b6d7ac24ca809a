#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Bounds on what one scene load accepts, far above any real scene, so that a hostile or broken
// file fails with one line instead of exhausting the stack or memory.
struct SceneLimits {
    // Object nodes inside one another, counting an include or a template copy as a level.
    static constexpr std::size_t kObjectDepth = 256;
    // Lists and objects inside one another within one field value.
    static constexpr std::size_t kValueDepth = 64;
    // Brackets inside one another anywhere in a file: the file's own object and "objects" list,
    // each object level's node and "children" list, a "components" list and its entry, and a
    // field value.
    static constexpr std::size_t kTextDepth = 2 + 2 * kObjectDepth + 2 + kValueDepth;
    // Objects one load may lay out (the scene and every template), unless the library is told
    // otherwise.
    static constexpr std::size_t kDefaultObjectCount = 1'000'000;
    // Bytes one load is thought to take at most (see LoadBudget), unless the library is told
    // otherwise.
    static constexpr std::size_t kDefaultMemoryBudget = std::size_t{1} << 30;
    // Characters of a value an error line quotes before cutting it short with "...".
    static constexpr std::size_t kShownValue = 80;

    // What a node past kObjectDepth is refused with, by whichever pass meets it first.
    static std::string objectDepthError() {
        return "objects nested deeper than " + std::to_string(kObjectDepth) +
               " levels (an include or a template copy counts as one)";
    }
};

} // namespace engine
