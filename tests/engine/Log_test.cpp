/*
 * Checks how many lines the log holds on to, by writing numbered lines and asking which are still
 * there. The number in each text gives away the line's place, so a gap or a wrong order shows at
 * once. One test watches the trimmed window beside a sink, the other the switch that holds
 * trimming off.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Log;

std::string lineNo(std::size_t i) {
    return "line " + std::to_string(i);
}

void writeLines(Log& log, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        log.write(lineNo(i));
}

TEST(LogTest, KeepsOnlyARecentWindowOfALongLogButSinksSeeEveryLine) {
    Log log;
    std::size_t seen = 0;
    log.addSink([&](std::string_view) { ++seen; });
    constexpr std::size_t kWritten = 100'000;
    writeLines(log, kWritten);

    EXPECT_EQ(seen, kWritten);
    EXPECT_EQ(log.written(), kWritten);
    const auto& lines = log.lines();
    ASSERT_GE(lines.size(), Log::kRecentLines);
    EXPECT_LT(lines.size(), 2 * Log::kRecentLines);
    // The newest lines, in order, with none missing.
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], lineNo(kWritten - lines.size() + i));
    // The window is sure to hold the newest kRecentLines lines, so this is the oldest one that
    // must still be found.
    EXPECT_TRUE(log.contains(lineNo(kWritten - Log::kRecentLines)));
    EXPECT_FALSE(log.contains(lineNo(0)));
}

TEST(LogTest, KeepsEveryLineWhileAskedToAndTrimsOnceNoLonger) {
    Log log;
    log.keepAll(true);
    constexpr std::size_t kWritten = 5 * Log::kRecentLines;
    writeLines(log, kWritten);
    ASSERT_EQ(log.lines().size(), kWritten);
    EXPECT_EQ(log.lines().front(), lineNo(0));
    EXPECT_TRUE(log.contains(lineNo(1)));

    log.keepAll(false);
    EXPECT_EQ(log.lines().size(), Log::kRecentLines);
    EXPECT_EQ(log.lines().back(), lineNo(kWritten - 1));
    EXPECT_FALSE(log.contains(lineNo(1)));
}

} // namespace
