#pragma once
#include <cstdint>
#include <vector>

namespace window {

// The noise pattern (two octaves of value noise, 4 and 17 cells a unit) over a square of
// `period` units whose lattices wrap, so the tile repeats without a seam. Baked once into a
// texture: a software rasteriser samples it far cheaper than it hashes per pixel.
struct NoiseTile {
    static constexpr int kPeriod = 8;
    int size = 0;                     // texels a side
    std::vector<std::uint8_t> texels; // row by row, 0 to 255

    static NoiseTile bake(int size);
    // The pattern's amount, 0 to 1, at `x`, `y` in pattern units (not wrapped to the tile).
    static float at(float x, float y);
};

} // namespace window
