/*
 * Computes a repeating noise texture on the CPU. `hash` gives each lattice point a fixed value,
 * `valueNoise` blends the four around a position, `at` mixes a coarse and a fine layer, and `bake`
 * samples that into bytes. No state or random source is involved, so a given size yields the same
 * tile each time.
 */
#include "window/render/NoiseTile.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

float fract(float v) {
    return v - std::floor(v);
}

// The lattice value at cell (i, j) of a lattice `cells` wide that wraps.
float hash(int i, int j, int cells) {
    // The double remainder wraps negative indices too: with 32 cells, -1 becomes 31 and 32 becomes
    // 0.
    float x = fract(static_cast<float>((i % cells + cells) % cells) * 123.34f);
    float y = fract(static_cast<float>((j % cells + cells) % cells) * 456.21f);
    const float d = x * (x + 45.32f) + y * (y + 45.32f);
    x += d;
    y += d;
    return fract(x * y);
}

float valueNoise(float x, float y, int cells) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int i = static_cast<int>(fx), j = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    // Smoothstep weights are flat at both ends, so neighbouring cells meet without a crease; 0.25
    // becomes 0.15625 and 0.5 stays 0.5.
    const float u = tx * tx * (3.0f - 2.0f * tx), v = ty * ty * (3.0f - 2.0f * ty);
    const float bottom = hash(i, j, cells) + (hash(i + 1, j, cells) - hash(i, j, cells)) * u;
    const float top =
        hash(i, j + 1, cells) + (hash(i + 1, j + 1, cells) - hash(i, j + 1, cells)) * u;
    return bottom + (top - bottom) * v;
}

} // namespace

float NoiseTile::at(float x, float y) {
    // The lattices are 32 and 136 cells wide, so both wrap after exactly 8 units. The weights add
    // up to 1, which keeps the sum within the range of `hash`.
    return valueNoise(x * 4.0f, y * 4.0f, 4 * kPeriod) * 0.6f +
           valueNoise(x * 17.0f, y * 17.0f, 17 * kPeriod) * 0.4f;
}

NoiseTile NoiseTile::bake(int size) {
    NoiseTile tile;
    tile.size = size;
    tile.texels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float step = static_cast<float>(kPeriod) / static_cast<float>(size);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            // Texel centres, as the sampler reads them.
            const float a = at((static_cast<float>(column) + 0.5f) * step,
                               (static_cast<float>(row) + 0.5f) * step);
            tile.texels[static_cast<std::size_t>(row * size + column)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
    return tile;
}

} // namespace window
