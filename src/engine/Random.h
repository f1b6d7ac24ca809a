#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one generator every draw of the game goes through, so a seeded run replays exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t seed) { gen_.seed(seed); }

    // Integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min)
            return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    // Float in [min, max].
    float range(float min, float max) {
        if (max <= min)
            return min;
        return min + (max - min) * value();
    }
    // Float in [0, 1].
    float value() { return static_cast<float>(gen_() >> 11) * (1.0f / 9007199254740991.0f); }

private:
    std::mt19937_64 gen_;
};

} // namespace engine
