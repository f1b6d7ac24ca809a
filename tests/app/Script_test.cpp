#include "Script.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using app::Script;
using app::ScriptError;
using Args = std::vector<std::string>;

struct GoodLine {
    const char* text;
    const char* verb;
    Args args;
};
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ScriptGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLineTest, ParsesToItsVerbAndArguments) {
    const GoodLine& c = GetParam();
    ScriptError error;
    const auto script = Script::parse("probe.txt", c.text, error);
    ASSERT_TRUE(script) << "line " << error.line << ": " << error.message;
    ASSERT_EQ(script->commands.size(), 1u);
    const auto& cmd = script->commands[0];
    EXPECT_EQ(cmd.line, 1);
    EXPECT_EQ(cmd.verb, c.verb);
    EXPECT_EQ(cmd.args, c.args);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"wait 1.5", "wait", {"1.5"}}, GoodLine{"wait 0", "wait", {"0"}},
        GoodLine{"frames 12", "frames", {"12"}},
        GoodLine{"press Canvas/Play", "press", {"Canvas/Play"}},
        GoodLine{"release Canvas/Play", "release", {"Canvas/Play"}},
        GoodLine{"click HUD/RobotCanvas/Fire", "click", {"HUD/RobotCanvas/Fire"}},
        GoodLine{"steer LevelHandler/Level3/PickUp", "steer", {"LevelHandler/Level3/PickUp"}},
        GoodLine{"axis Horizontal -0.5", "axis", {"Horizontal", "-0.5"}},
        GoodLine{"key back down", "key", {"back", "down"}},
        GoodLine{"key back up", "key", {"back", "up"}},
        GoodLine{"ad available", "ad", {"available"}},
        GoodLine{"ad unavailable", "ad", {"unavailable"}},
        GoodLine{"ad complete", "ad", {"complete"}}, GoodLine{"ad close", "ad", {"close"}},
        GoodLine{"expect active A/B", "expect", {"active", "A/B"}},
        GoodLine{"expect inactive A/B", "expect", {"inactive", "A/B"}},
        GoodLine{"expect pref coins 120", "expect", {"pref", "coins", "120"}},
        GoodLine{"expect pref playerName Iron  Man", "expect", {"pref", "playerName", "Iron  Man"}},
        GoodLine{"expect const PlayLevel true", "expect", {"const", "PlayLevel", "true"}},
        GoodLine{"expect text HUD/Coins Coins: 120  left",
                 "expect",
                 {"text", "HUD/Coins", "Coins: 120  left"}},
        GoodLine{"expect fill HUD/Bar 0.5", "expect", {"fill", "HUD/Bar", "0.5"}},
        GoodLine{"expect fill HUD/Bar 0.5 0.01", "expect", {"fill", "HUD/Bar", "0.5", "0.01"}},
        GoodLine{"expect log Level 3 started", "expect", {"log", "Level 3 started"}},
        GoodLine{"expect analytics level_start", "expect", {"analytics", "level_start"}},
        GoodLine{"until active A/B within 2", "until", {"active", "A/B", "2"}},
        GoodLine{"until expect active A/B within 2", "until", {"active", "A/B", "2"}},
        GoodLine{"until text HUD/Timer 00:10  left within 3",
                 "until",
                 {"text", "HUD/Timer", "00:10  left", "3"}},
        // The last "within" ends the check; an earlier one belongs to the text.
        GoodLine{"until expect log Boss within range within 5",
                 "until",
                 {"log", "Boss within range", "5"}},
        GoodLine{
            "until pref name Iron Man within 0.5", "until", {"pref", "name", "Iron Man", "0.5"}},
        GoodLine{
            "until fill HUD/Bar 0.5 0.1 within 1", "until", {"fill", "HUD/Bar", "0.5", "0.1", "1"}},
        GoodLine{"  click Canvas/Play   # the big one", "click", {"Canvas/Play"}},
        GoodLine{"expect text HUD/Label Ready   # trailing comment",
                 "expect",
                 {"text", "HUD/Label", "Ready"}},
        // Scripts saved with CRLF line ends.
        GoodLine{"\twait 1\r", "wait", {"1"}},
        GoodLine{"expect text HUD/Label Ready\r", "expect", {"text", "HUD/Label", "Ready"}}));

TEST(ScriptTest, CommentsAndBlankLinesAreSkippedButCounted) {
    ScriptError error;
    const auto script = Script::parse(
        "probe.txt", "# menu walk\n\nwait 1\n   \n\t# next\nclick Canvas/Play\n", error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].line, 3);
    EXPECT_EQ(script->commands[0].verb, "wait");
    EXPECT_EQ(script->commands[1].line, 6);
    EXPECT_EQ(script->commands[1].verb, "click");
    EXPECT_EQ(script->path, "probe.txt");
}

struct BadLine {
    const char* text;
    const char* message; // part of what the error must say
};
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLineTest, IsRefusedWithItsLineNumber) {
    const BadLine& c = GetParam();
    ScriptError error;
    const auto script =
        Script::parse("probe.txt", std::string("# intro\nwait 1\n") + c.text + "\nwait 1\n", error);
    EXPECT_FALSE(script);
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptBadLineTest,
    ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                      BadLine{"Wait 1", "unknown command \"Wait\""},
                      BadLine{"wait", "wait takes 1"}, BadLine{"wait 1 2", "wait takes 1"},
                      BadLine{"wait soon", "\"soon\" is not a number of seconds"},
                      BadLine{"wait 1s", "\"1s\" is not a number of seconds"},
                      BadLine{"wait -1", "\"-1\" is not a number of seconds"},
                      BadLine{"wait inf", "\"inf\" is not a number of seconds"},
                      BadLine{"wait nan", "\"nan\" is not a number of seconds"},
                      BadLine{"wait 2000000", "\"2000000\" is not a number of seconds"},
                      BadLine{"frames", "frames takes 1"},
                      BadLine{"frames 2.5", "\"2.5\" is not a whole number of frames"},
                      BadLine{"frames -3", "\"-3\" is not a whole number of frames"},
                      BadLine{"press", "press takes 1"}, BadLine{"release", "release takes 1"},
                      BadLine{"click Canvas Play", "click takes 1"},
                      BadLine{"axis Horizontal", "axis takes 2"},
                      BadLine{"axis Horizontal left", "\"left\" is not a number"},
                      BadLine{"axis Horizontal 1e39", "\"1e39\" is not a number"},
                      BadLine{"key back", "key takes 2"},
                      BadLine{"key menu down", "key takes \"back down\" or \"back up\""},
                      BadLine{"key back sideways", "key takes \"back down\" or \"back up\""},
                      BadLine{"ad", "ad takes 1"},
                      BadLine{"ad skip", "ad takes available, unavailable, complete or close"}));

INSTANTIATE_TEST_SUITE_P(
    Checks, ScriptBadLineTest,
    ::testing::Values(
        BadLine{"expect", "expect needs a kind"},
        BadLine{"expect visible A/B", "unknown check \"visible\""},
        BadLine{"expect active", "expect active takes one object path"},
        BadLine{"expect inactive A B", "expect inactive takes one object path"},
        BadLine{"expect pref coins", "expect pref takes a name and a value"},
        BadLine{"expect const PlayLevel", "expect const takes a name and a value"},
        BadLine{"expect text", "expect text takes an object path and a text"},
        BadLine{"expect fill HUD/Bar", "expect fill takes an object path, a value"},
        BadLine{"expect fill HUD/Bar 0.5 0.1 0.2", "expect fill takes an object path, a value"},
        BadLine{"expect fill HUD/Bar half", "\"half\" is not a number"},
        BadLine{"expect fill HUD/Bar 0.5 tight", "\"tight\" is not a number"},
        BadLine{"expect log", "expect log takes a text"},
        BadLine{"expect analytics", "expect analytics takes a text"},
        BadLine{"until active A/B", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B within", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B within soon", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B within -1", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B after 2", "until takes a check and \"within SECONDS\""},
        BadLine{"until within 2", "until takes a check and \"within SECONDS\""},
        BadLine{"until visible A/B within 2", "unknown check \"visible\""},
        BadLine{"until expect active within 2", "expect active takes one object path"},
        BadLine{"until active A B within 2", "expect active takes one object path"},
        BadLine{"until fill A/B full within 2", "\"full\" is not a number"}));

TEST(ScriptTest, MissingFileIsAnError) {
    ScriptError error;
    EXPECT_FALSE(Script::load("/nonexistent/ironshift/probe.txt", error));
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.message, "cannot open the script");
}

} // namespace
