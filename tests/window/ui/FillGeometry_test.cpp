/*
 * Checks the triangle lists that fillTriangles makes for partly filled rectangles, as pure
 * geometry with no renderer. Two helpers do the measuring: one sums the triangles' areas, the
 * other asks whether a point lies in one of them. The table-driven test uses both, because area
 * alone would accept the wrong side and sample points alone would miss overlaps. The remaining
 * tests cover what a square table cannot show: wide rectangles, steady growth, an empty rectangle
 * and the overload that takes an Image.
 */
#include "window/ui/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Method = engine::Image::FillMethod;
using Origin = engine::Image::FillOrigin;

// Adds half the absolute cross product of two edges per triangle, so winding does not matter and
// overlapping triangles count twice. Writing the limit as i + 2 < size keeps an empty list from
// wrapping the unsigned subtraction that size - 2 would need.
float area(const std::vector<glm::vec2>& triangles) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        sum += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

// Tests the point against the three edges of each triangle in turn. Points exactly on an edge
// count as covered, so samples expected outside have to stay clear of the fill's border.
bool covers(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The sign tells which side of the line from u to v the point p is on; zero means on the
        // line.
        const auto side = [&](glm::vec2 u, glm::vec2 v) {
            return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        // Inside, all three signs agree, whichever way the triangle winds. Mixed signs put the
        // point outside; zeros join neither group, which is what lets edge points in.
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive))
            return true;
    }
    return false;
}

struct FillCase {
    std::string name;
    Method method;
    Origin origin;
    bool clockwise;
    float amount;
    // Kept apart from amount because the two can differ: the sliver sweeps 0.02 of a turn but
    // covers 0.5 * 50 * 50 * tan(7.2) = 157.9 of 10000, or 0.01579.
    float area;                             // share of the rectangle
    std::vector<glm::vec2> inside, outside; // points in a 100 x 100 rectangle at (0, 0)
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillGeometryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometryTest, CoversTheFilledPartOnly) {
    const FillCase& c = GetParam();
    // The rectangle sits away from the origin so offsets are exercised too.
    const glm::vec2 at{300.0f, 200.0f};
    const auto triangles = window::fillTriangles({at.x, at.y, 100.0f, 100.0f}, c.method, c.origin,
                                                 c.clockwise, c.amount);
    ASSERT_EQ(triangles.size() % 3, 0u);
    // The share is scaled to the 100 x 100 rectangle, and the tolerance of 1 is a ten-thousandth
    // of it.
    EXPECT_NEAR(area(triangles), c.area * 100.0f * 100.0f, 1.0f);
    for (const glm::vec2 p : c.inside)
        EXPECT_TRUE(covers(triangles, at + p)) << p.x << ", " << p.y;
    for (const glm::vec2 p : c.outside)
        EXPECT_FALSE(covers(triangles, at + p)) << p.x << ", " << p.y;
}

// The centres of the four quarters, with y growing downwards. Each lies on a diagonal from the
// middle, so a radial fill ending at 45 degrees would pass right through one.
const glm::vec2 kTopLeft{25, 25}, kTopRight{75, 25}, kBottomLeft{25, 75}, kBottomRight{75, 75};

// On a square, radial sweeps that end on a multiple of 45 degrees cover the same share as their
// amount. For example 0.375 from the bottom is 135 degrees clockwise: the whole bottom left
// quarter (0.25) plus half of the top left one (0.125), ending at the top left corner. That is why
// {15, 40} is inside and {40, 10} outside.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillGeometryTest,
    ::testing::Values(
        FillCase{"HalfFromLeft",
                 Method::Horizontal,
                 Origin::Left,
                 true,
                 0.5f,
                 0.5f,
                 {{10, 50}, {49, 90}},
                 {{51, 50}, {90, 10}}},
        FillCase{"QuarterFromRight",
                 Method::Horizontal,
                 Origin::Right,
                 true,
                 0.25f,
                 0.25f,
                 {{80, 50}},
                 {{70, 50}, {10, 50}}},
        FillCase{"ThirdFromBottom",
                 Method::Vertical,
                 Origin::Bottom,
                 true,
                 0.3f,
                 0.3f,
                 {{50, 80}},
                 {{50, 60}, {50, 10}}},
        FillCase{"ThirdFromTop",
                 Method::Vertical,
                 Origin::Top,
                 true,
                 0.3f,
                 0.3f,
                 {{50, 20}},
                 {{50, 40}, {50, 90}}},
        FillCase{"RadialQuarterClockwiseFromTop",
                 Method::Radial,
                 Origin::Top,
                 true,
                 0.25f,
                 0.25f,
                 {kTopRight},
                 {kTopLeft, kBottomLeft, kBottomRight}},
        FillCase{"RadialQuarterAnticlockwiseFromTop",
                 Method::Radial,
                 Origin::Top,
                 false,
                 0.25f,
                 0.25f,
                 {kTopLeft},
                 {kTopRight, kBottomLeft, kBottomRight}},
        FillCase{"RadialHalfClockwiseFromLeft",
                 Method::Radial,
                 Origin::Left,
                 true,
                 0.5f,
                 0.5f,
                 {kTopLeft, kTopRight},
                 {kBottomLeft, kBottomRight}},
        FillCase{"RadialThreeEighthsFromBottom",
                 Method::Radial,
                 Origin::Bottom,
                 true,
                 0.375f,
                 0.375f,
                 {kBottomLeft, {15, 40}, {45, 90}},
                 {kBottomRight, kTopRight, {40, 10}, {55, 90}}},
        FillCase{"RadialThreeQuarters",
                 Method::Radial,
                 Origin::Top,
                 true,
                 0.75f,
                 0.75f,
                 {kTopRight, kBottomRight, kBottomLeft},
                 {kTopLeft}},
        // 7.2 degrees: a thin triangle, 50 * tan(7.2) wide at the top edge.
        FillCase{"RadialTinySliver",
                 Method::Radial,
                 Origin::Top,
                 true,
                 0.02f,
                 0.01579f,
                 {{52, 5}},
                 {{48, 5}, {70, 5}}},
        FillCase{"Empty", Method::Radial, Origin::Top, true, 0.0f, 0.0f, {}, {kTopRight}},
        FillCase{
            "Full", Method::Radial, Origin::Top, true, 1.0f, 1.0f, {kTopLeft, kBottomRight}, {}},
        FillCase{"NoneIgnoresTheAmount",
                 Method::None,
                 Origin::Left,
                 true,
                 0.0f,
                 1.0f,
                 {kTopLeft, kBottomRight},
                 {}}),
    [](const auto& info) { return info.param.name; });

// An eighth of a turn is not an eighth of the area on a wide rectangle: the wedge reaches
// the long edge first.
TEST(FillGeometryRadialTest, SweepsByAngleNotByArea) {
    // From the centre (100, 50) the 45 degree ray meets the top edge at x = 150, leaving a
    // triangle with two sides of 50 and an area of 1250, where an eighth of the rectangle would be
    // 2500.
    const auto triangles =
        window::fillTriangles({0, 0, 200, 100}, Method::Radial, Origin::Top, true, 0.125f);
    EXPECT_NEAR(area(triangles), 0.5f * 50.0f * 50.0f, 1.0f);
    // This point is 20 right of the centre and 40 above it, so within 45 degrees of straight up;
    // the next is 70 right and 40 above, so beyond it.
    EXPECT_TRUE(covers(triangles, {120, 10}));
    EXPECT_FALSE(covers(triangles, {170, 10}));
}

TEST(FillGeometryRadialTest, GrowsWithTheAmountAndNeverLeavesTheRectangle) {
    float last = 0.0f;
    // Starts at 1 because an amount of zero covers nothing and could not exceed the initial last.
    // Step 20 gives exactly 1.0, the full rectangle checked after the loop.
    for (int step = 1; step <= 20; ++step) {
        const auto triangles = window::fillTriangles({10, 20, 80, 40}, Method::Radial,
                                                     Origin::Right, false, step / 20.0f);
        const float now = area(triangles);
        EXPECT_GT(now, last) << step;
        last = now;
        for (const glm::vec2 p : triangles) {
            // The rectangle spans x from 10 to 90 and y from 20 to 60; the small margin absorbs
            // rounding where rays meet the edges.
            EXPECT_GE(p.x, 10.0f - 1e-3f);
            EXPECT_LE(p.x, 90.0f + 1e-3f);
            EXPECT_GE(p.y, 20.0f - 1e-3f);
            EXPECT_LE(p.y, 60.0f + 1e-3f);
        }
    }
    EXPECT_NEAR(last, 80.0f * 40.0f, 1.0f);
}

TEST(FillGeometryTest, UnplacedRectangleHasNothing) {
    // Method::None with a full amount would otherwise fill everything, so the zero width alone has
    // to give an empty list, not flat triangles.
    EXPECT_TRUE(
        window::fillTriangles({5, 5, 0, 40}, Method::None, Origin::Left, true, 1.0f).empty());
}

TEST(FillGeometryTest, ImageUsesItsOwnFieldsAndDefaultOrigin) {
    engine::Image image;
    image.rect = {0, 0, 100, 100};
    image.fillMethod = Method::Vertical; // starts at the bottom unless told otherwise
    image.setFillAmount(0.5f);
    // The origin is left unset on the image, so the result depends on its default: with y growing
    // downwards, half from the bottom covers y from 50 to 100.
    const auto triangles = window::fillTriangles(image.rect, image);
    EXPECT_TRUE(covers(triangles, {50, 75}));
    EXPECT_FALSE(covers(triangles, {50, 25}));
}

} // namespace
