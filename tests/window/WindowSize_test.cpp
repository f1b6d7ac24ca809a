// How big and in what mode the window opens.
#include "Options.h"
#include "window/WindowApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WindowSizeTest, IsCappedToTheLargestViewportOnEachSide) {
    struct Case {
        glm::ivec2 asked, largest, opened;
    };
    const Case cases[] = {
        {{1280, 720}, {16384, 16384}, {1280, 720}},       // well inside: as asked
        {{16384, 16384}, {16384, 16384}, {16384, 16384}}, // exactly the limit
        {{16384, 9000}, {8192, 8192}, {8192, 8192}},      // both sides over
        {{12000, 600}, {8192, 8192}, {8192, 600}},        // one side over: the other is kept
        {{800, 600}, {0, 0}, {1, 1}},                     // a driver that reports nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.x << "x" << c.asked.y);
        EXPECT_EQ(window::capWindowSize(c.asked, c.largest), c.opened);
    }
}

TEST(WindowSizeTest, FullScreenIsAnOptionOffByDefault) {
    std::string error;
    const auto plain = app::Options::parse({"--window"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->fullscreen);
    const auto full = app::Options::parse({"--window", "--fullscreen", "--size", "800x600"}, error);
    ASSERT_TRUE(full) << error;
    EXPECT_TRUE(full->fullscreen);
    EXPECT_EQ(full->windowWidth, 800); // the size is still read: it is the window F11 returns to
    EXPECT_FALSE(app::Options::parse({"--fullscreen=yes"}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(std::string(app::Options::usage()).find("--fullscreen"), std::string::npos);
}

} // namespace
