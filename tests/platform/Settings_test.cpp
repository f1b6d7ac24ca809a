/*
 * Checks how platform::Settings turns a settings file into values and into lines about its faults.
 * load() starts from a path, while parse() takes the text itself and a file name that appears in
 * the messages; both return a Settings object and report to the Log they are given. The tests of
 * parse() compare the whole list of log lines, so an extra, missing or reworded line fails just as
 * a wrong value does. A fault in one value costs that value alone, but text refused as a whole
 * leaves the settings at their defaults.
 */
#include "platform/Settings.h"

#include "engine/Log.h"
#include "engine/QuotedInput.h"
#include "engine/scene/SceneLimits.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Settings, ShippedFileIsCompleteAndClean) {
    engine::Log log;
    const auto s = platform::Settings::load(IRONSHIFT_CONTENT_DIR "/settings.json", log);
    // The message after << is evaluated only when the check fails, so front() is reached only when
    // there is a line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Pointers let one loop look at the members themselves, so a text setting added to the shipped
    // file needs an entry here to be checked.
    for (const std::string* value : {&s.bigBannerId, &s.privacyPolicyUrl, &s.termsUrl, &s.rateUsUrl,
                                     &s.moreGamesUrl, &s.nativePluginClass})
        EXPECT_FALSE(value->empty());
    EXPECT_GT(s.rewardedVideoSeconds, 0.0);
    // Stops the test here on null, because the next line dereferences the pointer.
    ASSERT_NE(s.controls, nullptr);
    EXPECT_TRUE(s.controls->is_object());
}

TEST(Settings, MissingFileKeepsTheDefaults) {
    engine::Log log;
    const auto s = platform::Settings::load("/nonexistent/settings.json", log);
    // Comparing with a one-element vector checks both the wording and that nothing else was
    // logged.
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "Settings: cannot open /nonexistent/settings.json; using defaults"});
    EXPECT_TRUE(s.privacyPolicyUrl.empty());
}

// The whole-number settings, each with its range; out of it, one line and the default.
TEST(Settings, WholeNumbersOutsideTheirRangeKeepTheDefault) {
    using platform::Settings;
    // The messages differ only in the offending value, so each expected line is built as prefix,
    // value and tail. For 0 that gives "... from 1 to 10000000, not 0; its default is used".
    const std::string limit = R"(Settings: test.json: "engine.sceneObjectLimit" must be a whole )"
                              "number from 1 to 10000000, not ";
    const std::string budget = R"(Settings: test.json: "engine.sceneMemoryBudgetMB" must be a )"
                               "whole number from 16 to 65536, not ";
    const std::string tail = "; its default is used";
    struct Case {
        std::string text;
        // Empty when no limit was accepted, which is also the default; the memory budget instead
        // falls back to 1024.
        std::optional<std::size_t> limit;
        std::size_t budgetMB;
        std::vector<std::string> lines;
    };
    // Both ends of each range are accepted (1 and 10000000, 16 and 65536) and the nearest whole
    // numbers outside are refused, apart from 65536's lower partner 15 being tested alone.
    // Negative, fractional and quoted numbers are refused too; the quoted "1024" keeps its quotes
    // in the message, which shows that text is not converted.
    const Case cases[] = {
        {R"({})", std::nullopt, 1024, {}},
        {R"({"engine": {"sceneObjectLimit": 5000, "sceneMemoryBudgetMB": 256}})", 5000, 256, {}},
        {R"({"engine": {"sceneObjectLimit": 1, "sceneMemoryBudgetMB": 16}})", 1, 16, {}},
        {R"({"engine": {"sceneObjectLimit": 10000000, "sceneMemoryBudgetMB": 65536}})",
         10'000'000,
         65'536,
         {}},
        {R"({"engine": {"sceneObjectLimit": 0}})", std::nullopt, 1024, {limit + "0" + tail}},
        {R"({"engine": {"sceneObjectLimit": 10000001}})",
         std::nullopt,
         1024,
         {limit + "10000001" + tail}},
        // Would switch the cap off.
        {R"({"engine": {"sceneObjectLimit": 18446744073709551615}})",
         std::nullopt,
         1024,
         {limit + "18446744073709551615" + tail}},
        {R"({"engine": {"sceneObjectLimit": -3}})", std::nullopt, 1024, {limit + "-3" + tail}},
        {R"({"engine": {"sceneObjectLimit": 2.5}})", std::nullopt, 1024, {limit + "2.5" + tail}},
        {R"({"engine": {"sceneMemoryBudgetMB": 15}})", std::nullopt, 1024, {budget + "15" + tail}},
        {R"({"engine": {"sceneMemoryBudgetMB": 65537}})",
         std::nullopt,
         1024,
         {budget + "65537" + tail}},
        {R"({"engine": {"sceneMemoryBudgetMB": "1024"}})",
         std::nullopt,
         1024,
         {budget + "\"1024\"" + tail}},
    };
    for (const Case& c : cases) {
        // Adds the JSON text to any failure below, as the rows have no names.
        SCOPED_TRACE(c.text);
        engine::Log log;
        const auto s = Settings::parse(c.text, "test.json", log);
        EXPECT_EQ(s.sceneObjectLimit, c.limit);
        EXPECT_EQ(s.sceneMemoryBudgetMB, c.budgetMB);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(Settings, MemoryBudgetInBytesHoldsTheLargestBudget) {
    platform::Settings s;
    // The default of 1024 MB is 2^10 times 2^20 bytes, hence 2^30. The largest budget, 65536 MB,
    // is 2^16 times 2^20, hence 2^36.
    EXPECT_EQ(s.sceneMemoryBudgetBytes(), std::size_t{1} << 30);
    s.sceneMemoryBudgetMB = 65'536;
    // 2^36 does not fit a 32-bit size_t, where the result must stop at the largest value instead
    // of wrapping round to 0. With if constexpr the branch follows the width of the target.
    if constexpr (sizeof(std::size_t) >= 8)
        EXPECT_EQ(s.sceneMemoryBudgetBytes(), std::size_t{1} << 36);
    else
        EXPECT_EQ(s.sceneMemoryBudgetBytes(), std::numeric_limits<std::size_t>::max());
}

// The JSON reader recurses, so text nested past the scene files' limit is refused unread.
TEST(Settings, TextNestedDeeperThanSceneFilesIsRefusedBeforeItIsRead) {
    const std::size_t most = engine::SceneLimits::kTextDepth;
    // "rateUs" stands before the deep part, so the tests can tell a text refused as a whole from
    // one read up to the fault.
    const std::string head = R"({"links": {"rateUs": "r"}, "controls": {"fire": )";
    auto nest = [&](std::size_t levels) {
        // The file's object and "controls" are two of the levels.
        return head + std::string(levels - 2, '[') + std::string(levels - 2, ']') + "}}";
    };
    {
        // Exactly the permitted depth must still be read in full, so the limit is inclusive.
        engine::Log log;
        const auto s = platform::Settings::parse(nest(most), "test.json", log);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_EQ(s.rateUsUrl, "r");
        ASSERT_NE(s.controls, nullptr);
        EXPECT_TRUE(s.controls->is_object());
    }
    // Both depths expect the same column, since the scan stops at the first bracket too many. The
    // head is followed by most - 2 permitted brackets, so the offending one is number most - 1
    // after it, at column head.size() + most - 1 counted from 1. The 100000 levels would show a
    // reader that recursed first.
    for (const std::size_t levels : {most + 1, std::size_t{100'000}}) {
        SCOPED_TRACE(levels);
        engine::Log log;
        const auto s = platform::Settings::parse(nest(levels), "test.json", log);
        EXPECT_EQ(log.lines(), std::vector<std::string>{
                                   "Settings: test.json: lists and objects nested deeper than " +
                                   std::to_string(most) + " levels at line 1, column " +
                                   std::to_string(head.size() + most - 1) + "; using defaults"});
        // The link came before the fault and was well formed, yet it is dropped too: nothing is
        // taken from a refused text.
        EXPECT_TRUE(s.rateUsUrl.empty());
        EXPECT_EQ(s.controls, nullptr); // nothing for the window to read
    }
}

// A name or value from the file appears at most kQuotedInputLimit characters long, on one line.
TEST(Settings, ErrorLinesQuoteAShortEscapedPartOfTheInput) {
    const std::string longText(10'000'000, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::string line;
    };
    // The limit counts characters before they are escaped. The group name starts with three (a,
    // the control character and the newline), which leaves room for the limit less 3 x's, although
    // \x01 and \n take more space in the line. The value is quoted as JSON, so its opening quote
    // uses one place and its closing quote falls past the cut.
    const std::string shown(engine::kQuotedInputLimit, 'x');
    const Case cases[] = {
        {"GroupName", R"({"a\u0001\n)" + longText + R"(": {}})",
         "Settings: test.json: \"a\\x01\\n" + shown.substr(3) +
             "...\" is not a known group; ignored"},
        {"Value", R"({"standIns": {"bannerLoads": ")" + longText + R"("}})",
         R"(Settings: test.json: "standIns.bannerLoads" must be true or false, not ")" +
             shown.substr(1) + "...; its default is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log log;
        platform::Settings::parse(c.text, "test.json", log);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

TEST(Settings, AFileOfManyFaultsListsAPageOfThem) {
    std::string keys;
    // Makes "k0": 1, "k1": 1 and so on up to k999, with the comma left out before the first, so
    // that the keys fit between two known ones.
    for (int i = 0; i < 1000; ++i)
        keys += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 1";
    engine::Log log;
    const auto s = platform::Settings::parse(
        R"({"links": {"rateUs": "r", )" + keys + R"(, "moreGames": "m"}})", "test.json", log);
    // Twenty faults are listed and one line counts the other 980 of the 1000.
    ASSERT_EQ(log.lines().size(), 21u);
    // Index 19 is the twentieth line and names k19, so faults are listed in file order. Sorted by
    // name, k10 and k100 would come straight after k1 and k19 would stand much later.
    EXPECT_EQ(log.lines()[19], R"(Settings: test.json: "links.k19" is not a known key; ignored)");
    EXPECT_EQ(log.lines()[20], "Settings: test.json: 980 more faults like these, not listed");
    EXPECT_EQ(s.rateUsUrl, "r");
    EXPECT_EQ(s.moreGamesUrl, "m"); // read on past the last line written
}

// One faulty text and the single line it must produce.
struct FaultCase {
    const char* name;
    const char* text;
    const char* line;
    // What stays readable next to the fault, if anything.
    std::string platform::Settings::*kept = nullptr;
    // Read only when kept points at a member.
    const char* keptValue = "";
};
// GoogleTest finds this overload through the namespace of FaultCase, so it has to stay beside the
// type. It prints the case name instead of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SettingsFaultTest, OneLineNamingTheFaultAndDefaultsInItsPlace) {
    const FaultCase& c = GetParam();
    engine::Log log;
    const auto s = platform::Settings::parse(c.text, "test.json", log);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    // A fresh object supplies the expected values, so a changed default needs no edit here. The
    // three settings compared are the ones that the bad values in the table aim at.
    const platform::Settings defaults;
    EXPECT_EQ(s.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(s.rewardedVideoSeconds, defaults.rewardedVideoSeconds);
    EXPECT_EQ(s.bannerLoads, defaults.bannerLoads);
    // A null member pointer means that the text has no good value beside its fault.
    if (c.kept) {
        EXPECT_EQ(s.*c.kept, c.keptValue);
    }
}

// The name function at the end makes each case readable in the test list; GoogleTest needs those
// names unique and made of letters, digits or underscores. A value is quoted as the reader holds
// it, so 3e9 appears as 3000000000.0. The column of 1e999 is where the number starts: 38
// characters come before it.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFaultTest,
    ::testing::Values(
        FaultCase{"NotJson", R"({"links": {)",
                  "Settings: test.json is not valid JSON; using defaults"},
        FaultCase{"NotAnObject", "[1, 2]",
                  "Settings: test.json must hold one JSON object; using defaults"},
        FaultCase{
            "WrongType", R"({"links": {"privacyPolicy": 5, "rateUs": "r"}})",
            R"(Settings: test.json: "links.privacyPolicy" must be a string, not 5; its default is used)",
            &platform::Settings::rateUsUrl, "r"},
        FaultCase{
            "NotABool", R"({"standIns": {"bannerLoads": "yes"}})",
            R"(Settings: test.json: "standIns.bannerLoads" must be true or false, not "yes"; its default is used)"},
        FaultCase{
            "NegativeSeconds", R"({"standIns": {"rewardedVideoSeconds": -1}})",
            R"(Settings: test.json: "standIns.rewardedVideoSeconds" must be a number from 0 to 3600, not -1; its default is used)"},
        // Past what the countdown can show.
        FaultCase{
            "SecondsPastAnHour", R"({"standIns": {"rewardedVideoSeconds": 3e9}})",
            R"(Settings: test.json: "standIns.rewardedVideoSeconds" must be a number from 0 to 3600, not 3000000000.0; its default is used)"},
        FaultCase{
            "SecondsAsText", R"({"standIns": {"rewardedVideoSeconds": "5"}})",
            R"(Settings: test.json: "standIns.rewardedVideoSeconds" must be a number from 0 to 3600, not "5"; its default is used)"},
        // The reader would make it infinite.
        FaultCase{"NumberTooLarge", R"({"standIns": {"rewardedVideoSeconds": 1e999}})",
                  "Settings: test.json: number 1e999 is too large at line 1, column 39; using "
                  "defaults"},
        FaultCase{"MisspeltKey", R"({"ads": {"bigBanerId": "x", "bigBannerId": "y"}})",
                  R"(Settings: test.json: "ads.bigBanerId" is not a known key; ignored)",
                  &platform::Settings::bigBannerId, "y"},
        FaultCase{"UnknownGroup", R"({"extras": {}})",
                  R"(Settings: test.json: "extras" is not a known group; ignored)"},
        FaultCase{"GroupNotAnObject", R"({"links": "https://x"})",
                  R"(Settings: test.json: "links" must be an object; its defaults are used)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
