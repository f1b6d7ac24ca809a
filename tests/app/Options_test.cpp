/*
 * Pins down how a list of command-line arguments becomes a set of options, or a refusal with a
 * readable reason. Options::parse hands back a result that tests false on refusal, and then the
 * caller's error string says why. The accepting tests read fields back from that result, while the
 * refusing ones run through one table that pairs arguments with a fragment the error must contain.
 * The last two tests hold the limits: the largest counts still accepted, and an enormous argument
 * that must not swell the error.
 */
#include "Options.h"
#include "engine/QuotedInput.h"

#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using app::Options;
using Args = std::vector<std::string>;

// An empty list is valid input, not an error. Frames, seconds, screen and clock test false when
// not given, and the seed falls back to the fixed number 1, so plain runs start from the same
// seed.
TEST(OptionsTest, NothingGivenKeepsTheDefaults) {
    std::string error;
    const auto o = Options::parse({}, error);
    // ASSERT rather than EXPECT, here and in the other accepting tests: the lines below
    // dereference the result, which must not happen after a refusal.
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->scene, "Splash");
    EXPECT_EQ(o->script, "");
    EXPECT_FALSE(o->frames);
    EXPECT_FALSE(o->seconds);
    EXPECT_EQ(o->seed, 1u);
    EXPECT_EQ(o->save, "");
    EXPECT_EQ(o->content, "");
    EXPECT_FALSE(o->screen);
    EXPECT_FALSE(o->clock);
}

// sys_days counts from 1970 in UTC, so a reading in local time would miss by the machine's offset.
// The date is a leap day, and hour, minute and second all differ, so swapped parts would show.
TEST(OptionsTest, ClockIsReadAsUtc) {
    using namespace std::chrono;
    std::string error;
    const auto o = Options::parse({"--clock", "2024-02-29T23:59:58"}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->clock);
    EXPECT_EQ(*o->clock,
              sys_days{year{2024} / February / 29} + hours{23} + minutes{59} + seconds{58});
}

// The values differ from the defaults, so an option that is parsed but not stored fails here. The
// seed is 2^64 - 1, the largest unsigned 64-bit number, which a signed or floating-point step on
// the way would spoil. 2.5 and 160.5 are exact in binary, so comparing with == is sound. The clock
// and the benchmark frames are read back in other tests.
TEST(OptionsTest, EveryOptionReachesItsField) {
    std::string error;
    const auto o = Options::parse({"--headless", "--scene", "GamePlay", "--script", "walk.txt",
                                   "--frames", "12", "--seconds", "2.5", "--seed",
                                   "18446744073709551615", "--save", ":memory:", "--log", "run.log",
                                   "--content", "/tmp/content", "--screen", "720x1280x160.5"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "GamePlay");
    EXPECT_EQ(o->script, "walk.txt");
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->seed, 18446744073709551615u);
    EXPECT_EQ(o->save, ":memory:");
    EXPECT_EQ(o->logFile, "run.log");
    EXPECT_EQ(o->content, "/tmp/content");
    ASSERT_TRUE(o->screen);
    EXPECT_EQ(o->screen->width, 720);
    EXPECT_EQ(o->screen->height, 1280);
    EXPECT_EQ(o->screen->dpi, 160.5f);
}

struct BadArgs {
    Args args;
    const char* message; // part of the error
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// BadArgs. Some rows hold control characters, hence the call to clippedInput instead of streaming
// the argument raw.
void PrintTo(const BadArgs& c, std::ostream* os) {
    for (const auto& a : c.args)
        *os << engine::clippedInput(a) << ' ';
}

class OptionsBadTest : public ::testing::TestWithParam<BadArgs> {};

// Being refused is not enough: a row also fails if the error gives another reason, since find then
// returns npos.
TEST_P(OptionsBadTest, IsRefusedSayingWhy) {
    std::string error;
    EXPECT_FALSE(Options::parse(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// An option at the end of the list "needs a value", but "-1" after --frames is taken as its value
// and refused as a number. The limits agree with each other: 60000000 frames over 1000000 seconds
// is 60 a second. The string with \x07 is split in two because a hex escape takes in every hex
// digit that follows, and would swallow the "bee" of "beep".
INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionsBadTest,
    ::testing::Values(BadArgs{{"--bogus"}, "unknown argument \"--bogus\""},
                      BadArgs{{"GamePlay"}, "unknown argument \"GamePlay\""},
                      BadArgs{{"--headless", "-h"}, "unknown argument \"-h\""},
                      BadArgs{{"--scene"}, "--scene needs a value"},
                      BadArgs{{"--script"}, "--script needs a value"},
                      BadArgs{{"--headless", "--save"}, "--save needs a value"},
                      BadArgs{{"--frames"}, "--frames needs a value"},
                      BadArgs{{"--frames", "-1"}, "--frames takes a whole number"},
                      BadArgs{{"--frames", "1.5"}, "--frames takes a whole number"},
                      BadArgs{{"--frames", "ten"}, "--frames takes a whole number"},
                      // A run asked for must end: no more frames than --seconds allows.
                      BadArgs{{"--frames", "9223372036854775807"},
                              "--frames takes a whole number from 0 to 60000000, not "
                              "\"9223372036854775807\""},
                      BadArgs{{"--frames", "60000001"}, "from 0 to 60000000"},
                      BadArgs{{"--bench-frames", "9223372036854775807"},
                              "--bench-frames takes a whole number from 1 to 1000000"},
                      BadArgs{{"--seconds", "1000000.5"}, "from 0 to 1000000"},
                      // What was given comes back one line long, with no escape codes.
                      BadArgs{{"--seed", "\x1b[2J\n7"}, "not \"\\x1b[2J\\n7\""},
                      BadArgs{{"--\x07"
                               "beep"},
                              "unknown argument \"--\\x07beep\""},
                      BadArgs{{"--seconds", "-2"}, "--seconds takes a number of seconds"},
                      BadArgs{{"--seconds", "2s"}, "--seconds takes a number of seconds"},
                      BadArgs{{"--seconds", "inf"}, "--seconds takes a number of seconds"},
                      BadArgs{{"--seconds", "nan"}, "--seconds takes a number of seconds"},
                      BadArgs{{"--seed", "-1"}, "--seed takes a whole number"},
                      BadArgs{{"--seed", "0x10"}, "--seed takes a whole number"},
                      BadArgs{{"--screen"}, "--screen needs a value"},
                      BadArgs{{"--screen", "720x1280"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--screen", "720x1280x"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--screen", "720,1280,160"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--screen", "720x1280x160x2"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--screen", "0x1280x160"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--screen", "720x1280.5x160"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--screen", "720x1280x0"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--screen", "720x1280xinf"}, "--screen takes WIDTHxHEIGHTxDPI"},
                      BadArgs{{"--clock"}, "--clock needs a value"},
                      BadArgs{{"--clock", "2025-02-29T12:00:00"}, "--clock takes a UTC date"},
                      BadArgs{{"--clock", "2025-01-01 12:00:00"}, "--clock takes a UTC date"},
                      BadArgs{{"--clock", "2025-01-01T24:00:00"}, "--clock takes a UTC date"},
                      BadArgs{{"--clock", "2025-1-01T12:00:00"}, "--clock takes a UTC date"},
                      BadArgs{{"--clock", "2025-01-01T12:00:00Z"}, "--clock takes a UTC date"},
                      BadArgs{{"--clock", "1969-12-31T23:59:59"}, "year from 1970 to 2199"}));

// Both upper limits are inclusive. Together with the 60000001 row above, this fixes the edge for
// --frames from both sides.
TEST(OptionsTest, TheLongestRunAllowedIsAccepted) {
    std::string error;
    const auto o = Options::parse({"--frames", "60000000", "--bench-frames", "1000000"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 60'000'000);
    EXPECT_EQ(o->benchFrames, 1'000'000);
}

// The error quotes the first 200 characters, then gives the full length, so the reader still
// learns how big the argument was.
TEST(OptionsTest, AHugeArgumentIsQuotedInPart) {
    std::string error;
    EXPECT_FALSE(Options::parse({"--screen", std::string(10'000'000, 'x')}, error));
    EXPECT_NE(error.find("not \"" + std::string(200, 'x') + "...\" (10000000 characters)"),
              std::string::npos);
    // 200 quoted characters plus the wording around them must fit in this bound, whatever the
    // length of the argument.
    EXPECT_LT(error.size(), 400u);
}

} // namespace
