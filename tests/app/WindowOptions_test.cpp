/*
 * Checks how command line words turn into window and benchmark options, and which are refused.
 * Options::parse gives a result that tests false on refusal and puts the reason into the error
 * string, so accepted lines are checked field by field and refused ones by a piece of their
 * message.
 */
#include "Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using app::Options;
using Args = std::vector<std::string>;

TEST(WindowOptionsTest, TheWindowsOptionsReachTheirFields) {
    std::string error;
    const auto o =
        Options::parse({"--window", "--size", "1366x768", "--screenshot", "a.png", "--record",
                        "r.txt", "--bench-frames", "600", "--bench-boxes", "20000"},
                       error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->window);
    EXPECT_EQ(o->windowWidth, 1366);
    EXPECT_EQ(o->windowHeight, 768);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->record, "r.txt");
    EXPECT_EQ(o->benchFrames, 600);
    EXPECT_EQ(o->benchBoxes, 20000);

    const auto plain = Options::parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->window); // a window only when a display is there, decided at run time
    EXPECT_EQ(plain->windowWidth, 1280);
    EXPECT_EQ(plain->windowHeight, 720);
    EXPECT_FALSE(plain->benchFrames);
    EXPECT_FALSE(plain->benchPlay);

    // A measured play runs as long as its script unless a cap is given.
    const auto play = Options::parse({"--script", "p.txt", "--bench-play"}, error);
    ASSERT_TRUE(play) << error;
    EXPECT_TRUE(play->benchPlay);
    EXPECT_EQ(play->benchFrames, Options::kMostBenchFrames);
    // The options may come in any order: --bench-play stands before its --script here, and the 300
    // still replaces the cap of kMostBenchFrames.
    const auto capped =
        Options::parse({"--bench-frames", "300", "--bench-play", "--script", "p.txt"}, error);
    ASSERT_TRUE(capped) << error;
    EXPECT_EQ(capped->benchFrames, 300);
}

TEST(WindowOptionsTest, BadOrContradictoryWindowOptionsAreRefusedWithAReason) {
    struct Case {
        Args args;
        const char* says;
    };
    // Each text is a fragment of the message. A size can fail by form or by range with the same
    // words: "1280" has no height, while "10x10" is well formed but too small.
    const Case cases[] = {
        {{"--headless", "--window"}, "cannot both"},
        {{"--headless", "--screenshot", "a.png"}, "need a window"},
        {{"--headless", "--record", "r.txt"}, "need a window"},
        {{"--headless", "--bench-frames", "10"}, "need a window"},
        {{"--size", "1280"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "WIDTHxHEIGHT"},
        {{"--size", "1280x-720"}, "WIDTHxHEIGHT"},
        {{"--size", "99999x720"}, "WIDTHxHEIGHT"},
        {{"--bench-frames", "0"}, "whole number"},
        {{"--bench-frames", "ten"}, "whole number"},
        {{"--bench-boxes", "2000000"}, "whole number"},
        {{"--screenshot"}, "needs a value"},
        {{"--bench-play"}, "give one with --script"},
        {{"--headless", "--script", "p.txt", "--bench-play"}, "needs a window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A fresh string for each case, so a message left by the one before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Options::parse(c.args, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
