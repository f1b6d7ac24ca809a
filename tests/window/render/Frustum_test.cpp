#include "window/render/Frustum.h"
#include "window/render/NoiseTile.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// Eye at the origin looking along -z, 90 degrees wide, square, clipping at 1 and 100.
const glm::mat4 kViewProjection =
    glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
    glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));

TEST(FrustumTest, KeepsWhatMayShowAndDropsWhatCannot) {
    struct Case {
        const char* what;
        window::Sphere sphere;
        bool shows;
    };
    const Case cases[] = {
        {"ahead", {{0, 0, -10}, 1}, true},
        {"behind the eye", {{0, 0, 10}, 1}, false},
        {"left of the view", {{-20, 0, -10}, 1}, false},
        {"its edge reaching into the view", {{-11, 0, -10}, 1.5f}, true},
        {"past the far plane", {{0, 0, -103}, 2}, false},
        {"straddling the far plane", {{0, 0, -101}, 2}, true},
        {"above the view", {{0, 30, -10}, 1}, false},
    };
    const window::Frustum frustum(kViewProjection);
    for (const Case& c : cases)
        EXPECT_EQ(frustum.mayShow(c.sphere), c.shows) << c.what;
}

// The unit box's corners once placed.
std::array<glm::vec3, 8> corners(const glm::mat4& m) {
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                              (i & 4) ? 0.5f : -0.5f, 1.0f);
        out[static_cast<std::size_t>(i)] = glm::vec3(m * local);
    }
    return out;
}

TEST(FrustumTest, BoundsEncloseARotatedStretchedAndShearedShape) {
    // A parent's rotation over a child's uneven scale under another rotation: a shear.
    const glm::mat4 m = glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 0, 1)) *
                        glm::scale(glm::mat4(1.0f), glm::vec3(4.0f, 1.0f, 0.5f)) *
                        glm::rotate(glm::mat4(1.0f), 0.9f, glm::vec3(1, 1, 0)) *
                        glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, 0.0f, 0.0f));
    const window::Sphere bounds = window::boundsOf(glm::translate(glm::mat4(1.0f), {5, 6, 7}) * m);
    float furthest = 0.0f;
    for (const glm::vec3& corner : corners(glm::translate(glm::mat4(1.0f), {5, 6, 7}) * m))
        furthest = std::max(furthest, glm::distance(corner, bounds.centre));
    EXPECT_LE(furthest, bounds.radius + 1e-4f);
    EXPECT_LT(bounds.radius, 2.0f * furthest); // and not uselessly large
}

TEST(FrustumTest, ShadowBoundsHoldTheFlattenedShapeWhereverItFalls) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.45f, 0.8f, 0.3f));
    const float height = 0.06f;
    // A tall tower, a box half sunk into the ground, and one hovering high.
    const std::array<glm::mat4, 3> shapes{
        glm::scale(glm::translate(glm::mat4(1.0f), {10, 20, -30}), glm::vec3(4, 40, 4)),
        glm::translate(glm::mat4(1.0f), {0, 0, 0}),
        glm::rotate(glm::translate(glm::mat4(1.0f), {-3, 15, 2}), 0.5f, glm::vec3(0, 1, 0))};
    for (const glm::mat4& m : shapes) {
        const window::Sphere shadow = window::shadowBoundsOf(window::boundsOf(m), sun, height);
        EXPECT_FLOAT_EQ(shadow.centre.y, height);
        for (const glm::vec3& p : corners(m)) {
            // As the shadow shader flattens it.
            const float above = std::max(p.y, 0.0f);
            glm::vec3 ground = p - sun * (above / std::max(sun.y, 0.1f));
            ground.y = height;
            EXPECT_LE(glm::distance(ground, shadow.centre), shadow.radius + 1e-3f);
        }
    }
}

TEST(FrustumTest, ATowerOutOfSightStillThrowsItsShadowIntoIt) {
    // Right of the view; the sun stands to the right, so the shadow falls left, across it.
    const glm::mat4 view = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 500.0f) *
                           glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 2, -1), glm::vec3(0, 1, 0));
    // 80 high, its shadow running from x = 70 back to x = -30 across the view.
    const glm::mat4 tower =
        glm::scale(glm::translate(glm::mat4(1.0f), {70, 40, -20}), glm::vec3(2, 80, 2));
    const glm::vec3 sun = glm::normalize(glm::vec3(1.0f, 0.8f, 0.0f));
    const window::Frustum frustum(view);
    const window::Sphere bounds = window::boundsOf(tower);
    ASSERT_FALSE(frustum.mayShow(bounds));
    EXPECT_TRUE(frustum.mayShow(window::shadowBoundsOf(bounds, sun, 0.06f)));
}

TEST(NoiseTileTest, RepeatsWithoutASeamAndMatchesThePatternAtTexelCentres) {
    const float period = static_cast<float>(window::NoiseTile::kPeriod);
    for (const glm::vec2 p :
         {glm::vec2(0.1f, 0.2f), glm::vec2(3.37f, 7.9f), glm::vec2(7.99f, 0.01f)}) {
        const float here = window::NoiseTile::at(p.x, p.y);
        EXPECT_NEAR(window::NoiseTile::at(p.x + period, p.y), here, 1e-3f);
        EXPECT_NEAR(window::NoiseTile::at(p.x, p.y - period), here, 1e-3f);
    }
    // Across the wrap the pattern runs on smoothly: no jump between the last and first texel.
    EXPECT_NEAR(window::NoiseTile::at(period - 0.001f, 1.3f), window::NoiseTile::at(0.001f, 1.3f),
                0.05f);

    const window::NoiseTile tile = window::NoiseTile::bake(64);
    ASSERT_EQ(tile.texels.size(), 64u * 64u);
    const float texel = period / 64.0f;
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{17, 40}, std::pair{63, 63}}) {
        const float expected =
            window::NoiseTile::at((column + 0.5f) * texel, (row + 0.5f) * texel) * 255.0f;
        EXPECT_NEAR(tile.texels[static_cast<std::size_t>(row * 64 + column)], expected, 1.0f);
    }
    const auto [low, high] = std::minmax_element(tile.texels.begin(), tile.texels.end());
    EXPECT_LT(*low, 90); // a pattern, not a flat grey
    EXPECT_GT(*high, 165);
}

} // namespace
