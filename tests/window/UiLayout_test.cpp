/*
 * Checks how a 1920x1080 reference layout is scaled and placed inside a framebuffer. Each test
 * gets a layout from fit, which takes the framebuffer size and optional margins to keep clear. It
 * then compares the scale and offset, or sends points and rectangles through toScreen and back
 * through toReference.
 */
#include "window/UiLayout.h"

#include <gtest/gtest.h>

namespace {

using window::UiLayout;

TEST(UiLayoutTest, TheReferenceLayoutFitsWholeAndCentred) {
    struct Case {
        glm::ivec2 framebuffer;
        float scale;
        glm::vec2 offset;
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the offset is half of what
    // is left over. For 1080x1080 that is 0.5625, a picture 607.5 high, and (1080 - 607.5) / 2 =
    // 236.25 above it.
    const Case cases[] = {
        {{1920, 1080}, 1.0f, {0, 0}},          // the reference itself
        {{1280, 720}, 2.0f / 3.0f, {0, 0}},    // the same shape, smaller
        {{2400, 1080}, 1.0f, {240, 0}},        // wider than 16:9: bars left and right
        {{1080, 1080}, 0.5625f, {0, 236.25f}}, // square: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framebuffer.x << "x" << c.framebuffer.y);
        const UiLayout layout = UiLayout::fit(c.framebuffer);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        EXPECT_FLOAT_EQ(layout.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(layout.offset.y, c.offset.y);
        // The far corner of the reference stays inside the framebuffer.
        const glm::vec2 corner = layout.toScreen(glm::vec2(1920, 1080));
        EXPECT_LE(corner.x, c.framebuffer.x + 0.01f);
        EXPECT_LE(corner.y, c.framebuffer.y + 0.01f);
    }
}

TEST(UiLayoutTest, TheSafeAreaIsKeptClear) {
    // A phone-like notch on the left and a home bar at the bottom.
    const UiLayout layout = UiLayout::fit({2400, 1080}, {120, 0, 0, 40});
    const glm::vec4 full = layout.toScreen(glm::vec4(0, 0, 1920, 1080));
    EXPECT_GE(full.x, 120.0f);
    // The rectangle is x, y, width, height, so y + w is its bottom edge, and 1080 - 40 = 1040.
    EXPECT_LE(full.y + full.w, 1040.0f + 0.01f);
    EXPECT_GE(full.y, 0.0f);
}

TEST(UiLayoutTest, ScreenPointsGoBackToTheReference) {
    const UiLayout layout = UiLayout::fit({1366, 768}, {10, 20, 30, 40});
    for (const glm::vec2 point : {glm::vec2(0, 0), glm::vec2(960, 540), glm::vec2(1919, 1079)}) {
        const glm::vec2 back = layout.toReference(layout.toScreen(point));
        EXPECT_NEAR(back.x, point.x, 1e-3f);
        EXPECT_NEAR(back.y, point.y, 1e-3f);
    }
    const glm::vec4 rect = layout.toScreen(glm::vec4(100, 200, 300, 400));
    EXPECT_FLOAT_EQ(rect.z, 300 * layout.scale);
    EXPECT_FLOAT_EQ(rect.w, 400 * layout.scale);
}

TEST(UiLayoutTest, ADegenerateFramebufferStillGivesAUsableScale) {
    const UiLayout layout = UiLayout::fit({0, 0});
    // A scale of zero would send every point to the same place, and toReference could not undo it.
    EXPECT_GT(layout.scale, 0.0f);
    const glm::vec2 back = layout.toReference(layout.toScreen(glm::vec2(5, 5)));
    EXPECT_NEAR(back.x, 5.0f, 1e-3f);
}

} // namespace
