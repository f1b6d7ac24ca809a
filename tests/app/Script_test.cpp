/*
 * Pins down the language of the test scripts: which lines are accepted, what typed command each
 * becomes, and what the error says about the rest. Script::parse works on text already in memory,
 * and the tables feed it lines through three parameterized tests: good lines compared with the
 * expected command, bad lines matched against part of the message, and huge lines checked for a
 * short message. Script::load is tested for paths it can't read as a file. Both report through a
 * ScriptError, which carries a line number and a message.
 */
#include "Script.h"

#include "engine/QuotedInput.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace app;
using Action = ControlCommand::Action;

// One script line and the exact command it must turn into. The command field takes any of the
// command types directly, so a row can name the concrete type it means.
struct GoodLine {
    const char* text;
    Command command;
};
// Found by GoogleTest through argument-dependent lookup, so it must stay in the same namespace as
// GoodLine. It names a row by its script text in failure output.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// Holds no state. It is the name under which both the command table and the check table below run
// the same test body.
class ScriptGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLineTest, ReadsIntoItsTypedCommand) {
    const GoodLine& c = GetParam();
    ScriptError error;
    const auto script = Script::parse("probe.txt", c.text, error);
    // Stops the test on a refusal, since the script is dereferenced below. The message carries the
    // parser's own reason and line.
    ASSERT_TRUE(script) << "line " << error.line << ": " << error.message;
    // Also an ASSERT: with no commands, reading element 0 below would be out of bounds.
    ASSERT_EQ(script->commands.size(), 1u);
    EXPECT_EQ(script->commands[0].line, 1);
    // EXPECT_TRUE can't show the two commands, so the message gives the index of the alternative
    // each one holds. Different numbers mean the line was read as another kind of command; equal
    // numbers mean the kind is right and some value in it differs.
    EXPECT_TRUE(script->commands[0].command == c.command)
        << "read as alternative " << script->commands[0].command.index() << ", meant "
        << c.command.index();
}

// Wraps a bare check the way an "expect" line does, which keeps the rows short. The "until" rows
// don't use it, because UntilCommand holds the check itself next to its time limit.
ExpectCommand expect(Check check) {
    return ExpectCommand{std::move(check)};
}
// Builds the expected readings of one word after a channel name. Readings left out stay empty, so
// arg("null") is a word and nothing more, while arg("2", 2.0) is a word that can also be taken as
// a number. Rows pass {} to skip a reading: arg("true", {}, true) has no number but has a flag.
RaisedArgument arg(const char* word, std::optional<double> number = std::nullopt,
                   std::optional<bool> flag = std::nullopt,
                   std::optional<glm::vec3> point = std::nullopt) {
    return RaisedArgument{word, number, flag, point};
}
using Args = std::vector<RaisedArgument>;

// Spacing inside a value is kept ("Iron  Man" has two spaces), while leading blanks, a trailing #
// comment and a final carriage return are dropped. The duration 1.02:03:04 is one day plus
// 2:03:04, so the row expects 26 hours, 3 minutes and 4 seconds. Clock steps may be negative, and
// -1000000 itself is still allowed. A number too small for a double, such as 1e-400, becomes 0
// instead of an error. Touch positions may lie below zero, and "touch cancel" has no position, so
// its point is 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"wait 1.5", WaitSeconds{1.5}}, GoodLine{"wait 0", WaitSeconds{0}},
        GoodLine{"frames 12", WaitFrames{12}},
        GoodLine{"press Canvas/Play", ControlCommand{Action::Press, "Canvas/Play"}},
        GoodLine{"release Canvas/Play", ControlCommand{Action::Release, "Canvas/Play"}},
        GoodLine{"click HUD/RobotCanvas/Fire",
                 ControlCommand{Action::Click, "HUD/RobotCanvas/Fire"}},
        GoodLine{"slide MainMenu/Settings/Music 0.25",
                 SlideCommand{"MainMenu/Settings/Music", 0.25f}},
        GoodLine{"steer LevelHandler/Level3/PickUp", SteerCommand{"LevelHandler/Level3/PickUp"}},
        GoodLine{"axis Horizontal -0.5", AxisCommand{"Horizontal", -0.5f}},
        GoodLine{"axis Vertical 1", AxisCommand{"Vertical", 1.0f}},
        GoodLine{"axis Horizontal_Touch 0.25", AxisCommand{"Horizontal_Touch", 0.25f}},
        GoodLine{"touch down 0 960 540.5",
                 TouchCommand{TouchCommand::Phase::Down, 0, {960.0f, 540.5f}}},
        GoodLine{"touch move 2 -10 1100", TouchCommand{TouchCommand::Phase::Move, 2, {-10, 1100}}},
        GoodLine{"touch up 1 0.25 3", TouchCommand{TouchCommand::Phase::Up, 1, {0.25f, 3.0f}}},
        GoodLine{"touch cancel 4", TouchCommand{TouchCommand::Phase::Cancel, 4, {0.0f, 0.0f}}},
        GoodLine{"key back down", BackKeyCommand{true}},
        GoodLine{"key back up", BackKeyCommand{false}},
        GoodLine{"ad available", AdCommand{"available"}},
        GoodLine{"ad unavailable", AdCommand{"unavailable"}},
        GoodLine{"ad complete", AdCommand{"complete"}}, GoodLine{"ad close", AdCommand{"close"}},
        // A pref value is an int if it is a whole number, a float if a number, else a text.
        GoodLine{"set pref coins 120", SetPrefCommand{"coins", 120}},
        GoodLine{"set pref coins -3", SetPrefCommand{"coins", -3}},
        GoodLine{"set pref fxValue 0.5", SetPrefCommand{"fxValue", 0.5f}},
        GoodLine{"set pref fxValue 1e-3", SetPrefCommand{"fxValue", 0.001f}},
        GoodLine{"set pref playerName Iron  Man", SetPrefCommand{"playerName", "Iron  Man"}},
        GoodLine{"set pref lastDay 2024-01-02", SetPrefCommand{"lastDay", "2024-01-02"}},
        GoodLine{"set const PlayLevel true", SetConstCommand{"PlayLevel", true}},
        GoodLine{"set const currentLevel 2", SetConstCommand{"currentLevel", std::int64_t{2}}},
        GoodLine{"set const difference 1.02:03:04",
                 SetConstCommand{"difference",
                                 Duration(std::chrono::hours(26) + std::chrono::minutes(3) +
                                          std::chrono::seconds(4))}},
        GoodLine{"load GamePlay", LoadCommand{"GamePlay"}},
        GoodLine{"screen 720 1280 320.5", ScreenCommand{engine::Screen{720, 1280, 320.5f}}},
        GoodLine{"clock advance 86340", ClockCommand{86340}},
        GoodLine{"clock advance -7200.5", ClockCommand{-7200.5}},
        GoodLine{"clock advance -1000000", ClockCommand{-1e6}},
        // Any number in the range, however small: too small for a float or even a double.
        GoodLine{"clock advance 4.9e-324", ClockCommand{4.9e-324}},
        GoodLine{"clock advance -1e-40", ClockCommand{-1e-40}},
        GoodLine{"clock advance 1e-400", ClockCommand{0}},
        GoodLine{"wait 1e-310", WaitSeconds{1e-310}},
        GoodLine{"  click Canvas/Play   # the big one",
                 ControlCommand{Action::Click, "Canvas/Play"}},
        // Scripts saved with CRLF line ends.
        GoodLine{"\twait 1\r", WaitSeconds{1}}));

// A fill check without a tolerance gets 0.001. In a log check "~" sets the first flag and is cut
// from the text, and "no" sets the second, so "no log ~extras npa" has both. A pref keeps its text
// and, when it has one, its number: "120" also gives 120, "Iron  Man" gives none. A raised check
// without arguments holds nullopt, not an empty list; with arguments it keeps both the separate
// words and the whole text with its spacing. "until" takes its check with or without the word
// "expect".
INSTANTIATE_TEST_SUITE_P(
    Checks, ScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"expect active A/B", expect(ActiveCheck{"A/B", true})},
        GoodLine{"expect inactive A/B", expect(ActiveCheck{"A/B", false})},
        GoodLine{"expect pref coins 120", expect(PrefCheck{"coins", "120", 120.0f})},
        GoodLine{"expect pref playerName Iron  Man",
                 expect(PrefCheck{"playerName", "Iron  Man", std::nullopt})},
        GoodLine{"expect no pref coins", expect(NoPrefCheck{"coins"})},
        GoodLine{"expect const PlayLevel true", expect(ConstCheck{"PlayLevel", "true"})},
        GoodLine{"expect text HUD/Coins Coins: 120  left",
                 expect(TextCheck{"HUD/Coins", "Coins: 120  left"})},
        GoodLine{"expect text HUD/Label Ready   # trailing comment",
                 expect(TextCheck{"HUD/Label", "Ready"})},
        GoodLine{"expect text HUD/Label Ready\r", expect(TextCheck{"HUD/Label", "Ready"})},
        GoodLine{"expect fill HUD/Bar 0.5", expect(FillCheck{"HUD/Bar", 0.5f, 0.001f})},
        GoodLine{"expect fill HUD/Bar 0.5 0.01", expect(FillCheck{"HUD/Bar", 0.5f, 0.01f})},
        GoodLine{"expect log Level 3 started", expect(LogCheck{"Level 3 started", false, false})},
        GoodLine{"expect log ~npa=1", expect(LogCheck{"npa=1", true, false})},
        GoodLine{"expect no log Level 3 started", expect(LogCheck{"Level 3 started", false, true})},
        GoodLine{"expect no log ~extras npa", expect(LogCheck{"extras npa", true, true})},
        GoodLine{"expect analytics level_start", expect(AnalyticsCheck{"level_start", false})},
        GoodLine{"expect no analytics level_start", expect(AnalyticsCheck{"level_start", true})},
        GoodLine{"expect timescale 0.00001", expect(TimeScaleCheck{0.00001})},
        GoodLine{"expect interactable HUD/Fire", expect(InteractableCheck{"HUD/Fire", true})},
        GoodLine{"expect notinteractable HUD/Fire", expect(InteractableCheck{"HUD/Fire", false})},
        GoodLine{"expect scene GamePlay", expect(SceneCheck{"GamePlay"})},
        GoodLine{"expect playing Audio/Music", expect(PlayingCheck{"Audio/Music", true})},
        GoodLine{"expect stopped Audio/Music", expect(PlayingCheck{"Audio/Music", false})},
        GoodLine{"expect volume Audio/Music 0.25", expect(VolumeCheck{"Audio/Music", 0.25f})},
        GoodLine{"expect position Character/Form1 20 0 -5.5 0.1",
                 expect(PositionCheck{"Character/Form1", {20.0f, 0.0f, -5.5f}, 0.1f})},
        GoodLine{"expect raised LevelHandler.SetLevelType",
                 expect(RaisedCheck{"LevelHandler.SetLevelType", std::nullopt, "", false})},
        GoodLine{"expect raised LevelHandler.SetLevelType 2",
                 expect(RaisedCheck{"LevelHandler.SetLevelType", Args{arg("2", 2.0)}, "2", false})},
        // Each word keeps every reading it allows; the raised argument's kind picks one.
        GoodLine{"expect raised GpUiManager.OnFirePressed true",
                 expect(RaisedCheck{"GpUiManager.OnFirePressed", Args{arg("true", {}, true)},
                                    "true", false})},
        GoodLine{"expect raised LevelHandler.SetStartPosition 1,2.5,-3 null",
                 expect(RaisedCheck{
                     "LevelHandler.SetStartPosition",
                     Args{arg("1,2.5,-3", {}, {}, glm::vec3{1.0f, 2.5f, -3.0f}), arg("null")},
                     "1,2.5,-3 null", false})},
        GoodLine{"expect raised LevelHandler.SetLevelObjectiveText Carry the  driver.",
                 expect(RaisedCheck{"LevelHandler.SetLevelObjectiveText",
                                    Args{arg("Carry"), arg("the"), arg("driver.")},
                                    "Carry the  driver.", false})},
        GoodLine{"expect no raised GpUiManager.OnFlyPressed",
                 expect(RaisedCheck{"GpUiManager.OnFlyPressed", std::nullopt, "", true})},
        GoodLine{"until active A/B within 2", UntilCommand{ActiveCheck{"A/B", true}, 2}},
        GoodLine{"until expect active A/B within 2", UntilCommand{ActiveCheck{"A/B", true}, 2}},
        GoodLine{"until text HUD/Timer 00:10  left within 3",
                 UntilCommand{TextCheck{"HUD/Timer", "00:10  left"}, 3}},
        // The last "within" ends the check; an earlier one belongs to the text.
        GoodLine{"until expect log Boss within range within 5",
                 UntilCommand{LogCheck{"Boss within range", false, false}, 5}},
        GoodLine{"until log ~within within 0.5",
                 UntilCommand{LogCheck{"within", true, false}, 0.5}},
        GoodLine{"until pref name Iron Man within 0.5",
                 UntilCommand{PrefCheck{"name", "Iron Man", std::nullopt}, 0.5}},
        GoodLine{"until fill HUD/Bar 0.5 0.1 within 1",
                 UntilCommand{FillCheck{"HUD/Bar", 0.5f, 0.1f}, 1}},
        GoodLine{"until no raised GpUiManager.OnFlyPressed within 1",
                 UntilCommand{RaisedCheck{"GpUiManager.OnFlyPressed", std::nullopt, "", true}, 1}},
        GoodLine{"until raised LevelHandler.SetLevelType 1 within 3",
                 UntilCommand{
                     RaisedCheck{"LevelHandler.SetLevelType", Args{arg("1", 1.0)}, "1", false}, 3}},
        GoodLine{"until scene GamePlay within 1", UntilCommand{SceneCheck{"GamePlay"}, 1}}));

TEST(ScriptTest, CommentsAndBlankLinesAreSkippedButCounted) {
    ScriptError error;
    const auto script = Script::parse(
        "probe.txt", "# menu walk\n\nwait 1\n   \n\t# next\nclick Canvas/Play\n", error);
    ASSERT_TRUE(script) << error.message;
    // An ASSERT, because both elements are read below.
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].line, 3);
    EXPECT_TRUE(std::holds_alternative<WaitSeconds>(script->commands[0].command));
    EXPECT_EQ(script->commands[1].line, 6);
    EXPECT_TRUE(std::holds_alternative<ControlCommand>(script->commands[1].command));
    // The name passed to parse comes back unchanged in the script; the text came from the second
    // argument.
    EXPECT_EQ(script->path, "probe.txt");
}

// One line that must be refused. The message is matched as a substring, so a row can give just the
// part that tells its error from others.
struct BadLine {
    const char* text;
    const char* message; // part of what the error must say
};
// Lines that hold escape codes are named with them written out.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << engine::quotedInput(c.text);
}

// Holds no state; the command table and the check table below share it, as they share the fixture
// for good lines.
class ScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

// The bad line is placed third, after a comment and a valid command and before another valid one.
// The reported number therefore has to come from counting the lines, comments included. The valid
// lines around it don't save the script: one bad line refuses the whole of it.
TEST_P(ScriptBadLineTest, IsRefusedWithItsLineNumber) {
    const BadLine& c = GetParam();
    ScriptError error;
    const auto script =
        Script::parse("probe.txt", std::string("# intro\nwait 1\n") + c.text + "\nwait 1\n", error);
    EXPECT_FALSE(script);
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

// Command and axis names are matched by case: "Wait" and "horizontal" are unknown. Each command
// checks its own range. "wait" refuses a negative time that "clock advance" would take, and
// 2000000 seconds is too long for it. 1e39 is beyond a float, whose largest value is about 3.4e38,
// so the axis row refuses it rather than store infinity. 3000000000 doesn't fit the signed 32-bit
// range named in its message. A scene name with "../" in it is refused, so "load" can't be pointed
// at a path outside.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptBadLineTest,
    ::testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""},
        BadLine{"Wait 1", "unknown command \"Wait\""}, BadLine{"wait", "wait takes 1"},
        BadLine{"wait 1 2", "wait takes 1"},
        BadLine{"wait soon", "\"soon\" is not a number of seconds"},
        BadLine{"wait 1s", "\"1s\" is not a number of seconds"},
        BadLine{"wait -1", "\"-1\" is not a number of seconds"},
        BadLine{"wait inf", "\"inf\" is not a number of seconds"},
        BadLine{"wait nan", "\"nan\" is not a number of seconds"},
        BadLine{"clock advance", "clock takes 2"},
        BadLine{"clock back 60", "clock takes \"advance SECONDS\""},
        BadLine{"clock advance soon", "\"soon\" is not a number of seconds"},
        BadLine{"clock advance 1000001", "from -1000000 to 1000000"},
        BadLine{"clock advance nan", "\"nan\" is not a number of seconds from -1000000 to 1000000"},
        BadLine{"clock advance -inf", "\"-inf\" is not a number of seconds from -1000000 to"},
        BadLine{"clock advance 1e999", "\"1e999\" is not a number of seconds from -1000000 to"},
        BadLine{"clock advance -1000000.001", "from -1000000 to 1000000"},
        BadLine{"clock advance 0x10", "\"0x10\" is not a number of seconds"},
        // What the line holds comes back with its control characters written out.
        BadLine{"wait \x1b[2J", "wait: \"\\x1b[2J\" is not a number of seconds"},
        BadLine{"\x1b]0;owned\x07", "unknown command \"\\x1b]0;owned\\x07\""},
        BadLine{"wait 2000000", "\"2000000\" is not a number of seconds"},
        BadLine{"slide MainMenu/Settings/Music", "slide takes 2"},
        BadLine{"slide MainMenu/Settings/Music loud", "\"loud\" is not a number"},
        BadLine{"touch", "touch takes \"down|move|up ID X Y\" or \"cancel ID\""},
        BadLine{"touch down 0 10", "touch takes"}, BadLine{"touch cancel 0 10 10", "touch takes"},
        BadLine{"touch tap 0 10 10", "touch takes"},
        BadLine{"touch down -1 10 10", "\"-1\" is not a pointer id"},
        BadLine{"touch down one 10 10", "\"one\" is not a pointer id"},
        BadLine{"touch move 0 left 10", "touch: \"left\" is not a number"},
        BadLine{"touch up 0 10 nan", "touch: \"nan\" is not a number"},
        BadLine{"frames", "frames takes 1"},
        BadLine{"frames 2.5", "\"2.5\" is not a whole number of frames"},
        BadLine{"frames -3", "\"-3\" is not a whole number of frames"},
        BadLine{"press", "press takes 1"}, BadLine{"release", "release takes 1"},
        BadLine{"click Canvas Play", "click takes 1"}, BadLine{"steer", "steer takes 1"},
        BadLine{"axis Horizontal", "axis takes 2"},
        BadLine{"axis Nope 1", "axis: \"Nope\" is not an axis the game reads"},
        BadLine{"axis horizontal 1", "axis: \"horizontal\" is not an axis the game reads"},
        BadLine{"axis Horizontal left", "\"left\" is not a number"},
        BadLine{"axis Horizontal 1e39", "\"1e39\" is not a number"},
        BadLine{"key back", "key takes 2"},
        BadLine{"key menu down", "key takes \"back down\" or \"back up\""},
        BadLine{"key back sideways", "key takes \"back down\" or \"back up\""},
        BadLine{"ad", "ad takes 1"},
        BadLine{"ad skip", "ad takes available, unavailable, complete or close"},
        BadLine{"set", "set takes \"pref KEY VALUE\" or \"const NAME VALUE\""},
        BadLine{"set pref coins", "set takes \"pref KEY VALUE\" or \"const NAME VALUE\""},
        BadLine{"set store coins 1", "set takes \"pref KEY VALUE\" or \"const NAME VALUE\""},
        BadLine{"set const noSuchField 1", "set const: no GameConstants field \"noSuchField\""},
        BadLine{"set const PlayLevel yes", "GameConstants.PlayLevel takes true or false"},
        BadLine{"set const PlayLevel 1", "GameConstants.PlayLevel takes true or false"},
        BadLine{"set const currentLevel 2.5", "GameConstants.currentLevel takes a whole number"},
        BadLine{"set const currentLevel 3000000000",
                "GameConstants.currentLevel takes a whole number from -2147483648 to 2147483647"},
        BadLine{"set const difference soon", "GameConstants.difference takes a duration"},
        BadLine{"load", "load takes 1"}, BadLine{"load GamePlay Splash", "load takes 1"},
        BadLine{"load ../scenes/GamePlay", "load: invalid scene name \"../scenes/GamePlay\""},
        BadLine{"screen 720 1280", "screen takes 3"},
        BadLine{"screen 0 1280 320", "screen takes a width and a height"},
        BadLine{"screen 720.5 1280 320", "screen takes a width and a height"},
        BadLine{"screen 720 1280 -1", "screen takes a width and a height"},
        BadLine{"screen 720 1280 wide", "screen takes a width and a height"}));

// A "~" with no text after it counts as a missing text. A channel needs its full dotted name, so
// OnFlyPressed alone isn't found. "no" works with only four kinds of check. For "until", a missing
// or unusable "within SECONDS" gives the message of "until" itself. Once that part is right, the
// rest of the line is judged like an "expect" line and gets the same messages, even if the script
// didn't write "expect": "until active A B within 2" reports "expect active takes one object
// path".
INSTANTIATE_TEST_SUITE_P(
    Checks, ScriptBadLineTest,
    ::testing::Values(
        BadLine{"expect", "expect needs a kind"},
        BadLine{"expect visible A/B", "unknown check \"visible\""},
        BadLine{"expect active", "expect active takes one object path"},
        BadLine{"expect inactive A B", "expect inactive takes one object path"},
        BadLine{"expect interactable", "expect interactable takes one object path"},
        BadLine{"expect notinteractable A B", "expect notinteractable takes one object path"},
        BadLine{"expect playing", "expect playing takes one object path"},
        BadLine{"expect stopped A B", "expect stopped takes one object path"},
        BadLine{"expect pref coins", "expect pref takes a name and a value"},
        BadLine{"expect const PlayLevel", "expect const takes a name and a value"},
        BadLine{"expect text", "expect text takes an object path and a text"},
        BadLine{"expect fill HUD/Bar", "expect fill takes an object path, a value"},
        BadLine{"expect fill HUD/Bar 0.5 0.1 0.2", "expect fill takes an object path, a value"},
        BadLine{"expect fill HUD/Bar half", "\"half\" is not a number"},
        BadLine{"expect fill HUD/Bar 0.5 tight", "\"tight\" is not a number"},
        BadLine{"expect log", "expect log takes a text"},
        BadLine{"expect log ~", "expect log takes a text"},
        BadLine{"expect analytics", "expect analytics takes a text"},
        BadLine{"expect timescale", "expect timescale takes one value"},
        BadLine{"expect timescale slow", "expect timescale: \"slow\" is not a number"},
        BadLine{"expect scene", "expect scene takes one scene name"},
        BadLine{"expect scene Game Play", "expect scene takes one scene name"},
        BadLine{"expect volume Audio/Music", "expect volume takes an object path and a value"},
        BadLine{"expect volume Audio/Music loud", "\"loud\" is not a number"},
        BadLine{"expect position A 1 2 3", "expect position takes an object path, X Y Z"},
        BadLine{"expect position A 1 2 high 0.1", "\"high\" is not a number"},
        BadLine{"expect position A 1 2 3 -0.1", "the tolerance \"-0.1\" is negative"},
        BadLine{"expect raised", "expect raised takes a channel"},
        BadLine{"expect raised GpUiManager.NoSuchChannel",
                "no channel named \"GpUiManager.NoSuchChannel\""},
        BadLine{"expect raised OnFlyPressed", "no channel named \"OnFlyPressed\""},
        BadLine{"expect no", "expect no takes log, analytics, pref or raised"},
        BadLine{"expect no text A/B x", "expect no takes log, analytics, pref or raised"},
        BadLine{"expect no log", "expect no log takes a text"},
        BadLine{"expect no analytics", "expect no analytics takes a text"},
        BadLine{"expect no pref", "expect no pref takes one key"},
        BadLine{"expect no pref a b", "expect no pref takes one key"},
        BadLine{"expect no raised", "expect no raised takes a channel"},
        BadLine{"expect no raised Nope.Channel", "no channel named \"Nope.Channel\""},
        BadLine{"until active A/B", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B within", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B within soon", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B within -1", "until takes a check and \"within SECONDS\""},
        BadLine{"until active A/B after 2", "until takes a check and \"within SECONDS\""},
        BadLine{"until within 2", "until takes a check and \"within SECONDS\""},
        BadLine{"until visible A/B within 2", "unknown check \"visible\""},
        BadLine{"until expect active within 2", "expect active takes one object path"},
        BadLine{"until active A B within 2", "expect active takes one object path"},
        BadLine{"until fill A/B full within 2", "\"full\" is not a number"},
        BadLine{"until raised Nope.Channel within 2", "no channel named \"Nope.Channel\""}));

// A line of any length is refused in a message of bounded length that quotes its start.
class ScriptHugeLineTest : public ::testing::TestWithParam<const char*> {};

// The parameter is a line with "@" where the huge word goes. Ten million characters make it plain
// if any message copies its input whole, whichever command or check produces that message.
TEST_P(ScriptHugeLineTest, QuotesAtMostTheStartOfTheHugeWord) {
    const std::string word(10'000'000, 'w');
    std::string line = GetParam();
    // Each template must contain an "@". Without one, find returns npos and replace throws
    // std::out_of_range instead of testing anything.
    line.replace(line.find('@'), 1, word);
    ScriptError error;
    EXPECT_FALSE(Script::parse("probe.txt", line + "\n", error));
    EXPECT_EQ(error.line, 1);
    // Looks for 200 characters of the word, the ellipsis and the start of the length. The length
    // is left open at the end because the quoted word can be longer than the inserted one: "load
    // @/" quotes 10000001 characters, "wait @" 10000000, and both begin with 1000000. If the match
    // fails, only the first 300 characters are printed, so a message that did copy the word won't
    // flood the output.
    EXPECT_NE(error.message.find(std::string(200, 'w') + "...\" (1000000"), std::string::npos)
        << error.message.substr(0, 300);
    // Wider than the 200 quoted characters, to leave room for the wording that the different
    // commands put around them.
    EXPECT_LT(error.message.size(), 500u);
}

// Puts the huge word in different places: as the command itself, a number, an axis or scene name,
// a constant's name or value, a channel, a tolerance and the kind of check after "until". These
// end in different error messages, and each of them has to shorten its quote. A new message that
// quotes the script deserves a row here.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptHugeLineTest,
                         ::testing::Values("@", "wait @", "frames @", "axis @ 1", "touch up 0 1 @",
                                           "load @/", "clock advance @", "set const @ 1",
                                           "set const PlayLevel @", "expect fill A @",
                                           "expect timescale @", "expect raised @",
                                           "expect position A 1 2 3 @", "until @ A within 1"));

TEST(ScriptTest, AFileThatCannotBeReadIsAnErrorWithoutALine) {
    ScriptError error;
    EXPECT_FALSE(Script::load("/nonexistent/ironshift/probe.txt", error));
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.message, "cannot open the script");
    // Clears the first error, so that its text and line can't be mistaken for the result of the
    // second call.
    error = {};
    // On some systems a folder can be opened like a file and only fails when read, which could
    // pass for a script with no commands. Such a script would check nothing and still succeed, so
    // a folder gets an error of its own.
    EXPECT_FALSE(Script::load(::testing::TempDir(), error)) << "a folder read as an empty script";
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.message, "cannot read the script: it is a folder");
}

} // namespace
