/*
 * Checks how settings are read from JSON and what a faulty file does. A fault never stops the
 * load: the affected value, group or whole file falls back to its defaults, and one log line says
 * what was wrong. Tests therefore compare both the returned settings and the exact lines in the
 * log. The shipped file is held to a stricter rule and must load without a single line.
 */
#include "platform/Settings.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Settings, ShippedFileIsCompleteAndClean) {
    engine::Log log;
    const auto s = platform::Settings::load(IRONSHIFT_CONTENT_DIR "/settings.json", log);
    // The message after << is built only when the check fails, and then the log has at least one
    // line, so front() is valid.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const std::string* value : {&s.bigBannerId, &s.privacyPolicyUrl, &s.termsUrl, &s.rateUsUrl,
                                     &s.moreGamesUrl, &s.nativePluginClass})
        EXPECT_FALSE(value->empty());
    EXPECT_GT(s.rewardedVideoSeconds, 0.0);
}

TEST(Settings, MissingFileKeepsTheDefaults) {
    engine::Log log;
    const auto s = platform::Settings::load("/nonexistent/settings.json", log);
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "Settings: cannot open /nonexistent/settings.json; using defaults"});
    EXPECT_TRUE(s.privacyPolicyUrl.empty());
}

TEST(Settings, SceneObjectLimitIsOptionalAndAboveZero) {
    const std::string refused = R"(Settings: test.json: "engine.sceneObjectLimit" must be a whole )"
                                "number above 0; its default is used";
    struct Case {
        const char* text;
        // Empty means that no limit was set, which is the result for a missing key as well as for
        // a refused value. Only the log lines tell the two apart.
        std::optional<std::size_t> limit;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {R"({})", std::nullopt, {}},
        {R"({"engine": {"sceneObjectLimit": 5000}})", 5000, {}},
        {R"({"engine": {"sceneObjectLimit": 0}})", std::nullopt, {refused}},
        {R"({"engine": {"sceneObjectLimit": -3}})", std::nullopt, {refused}},
        {R"({"engine": {"sceneObjectLimit": 2.5}})", std::nullopt, {refused}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log log;
        EXPECT_EQ(platform::Settings::parse(c.text, "test.json", log).sceneObjectLimit, c.limit);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

// One faulty input with the single log line it must produce. The optional member pointer names a
// neighbouring field that must still be read, so a fault in one key does not cost the others.
struct FaultCase {
    const char* name;
    const char* text;
    const char* line;
    // What stays readable next to the fault, if anything.
    std::string platform::Settings::*kept = nullptr;
    const char* keptValue = "";
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FaultCase.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SettingsFaultTest, OneLineNamingTheFaultAndDefaultsInItsPlace) {
    const FaultCase& c = GetParam();
    engine::Log log;
    const auto s = platform::Settings::parse(c.text, "test.json", log);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    // These three fields must hold their defaults in all cases. WrongType, for example, loses
    // privacyPolicy because 5 is no string, yet still keeps rateUs as "r".
    const platform::Settings defaults;
    EXPECT_EQ(s.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(s.rewardedVideoSeconds, defaults.rewardedVideoSeconds);
    EXPECT_EQ(s.bannerLoads, defaults.bannerLoads);
    // A null pointer means that the case has no surviving field to check, and reading through it
    // would be undefined.
    if (c.kept) {
        EXPECT_EQ(s.*c.kept, c.keptValue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFaultTest,
    ::testing::Values(
        FaultCase{"NotJson", R"({"links": {)",
                  "Settings: test.json is not valid JSON; using defaults"},
        FaultCase{"NotAnObject", "[1, 2]",
                  "Settings: test.json must hold one JSON object; using defaults"},
        FaultCase{
            "WrongType", R"({"links": {"privacyPolicy": 5, "rateUs": "r"}})",
            R"(Settings: test.json: "links.privacyPolicy" must be a string; its default is used)",
            &platform::Settings::rateUsUrl, "r"},
        FaultCase{
            "NotABool", R"({"standIns": {"bannerLoads": "yes"}})",
            R"(Settings: test.json: "standIns.bannerLoads" must be true or false; its default is used)"},
        FaultCase{
            "NegativeSeconds", R"({"standIns": {"rewardedVideoSeconds": -1}})",
            R"(Settings: test.json: "standIns.rewardedVideoSeconds" must not be negative; its default is used)"},
        FaultCase{"MisspeltKey", R"({"ads": {"bigBanerId": "x", "bigBannerId": "y"}})",
                  R"(Settings: test.json: "ads.bigBanerId" is not a known key; ignored)",
                  &platform::Settings::bigBannerId, "y"},
        FaultCase{"UnknownGroup", R"({"extras": {}})",
                  R"(Settings: test.json: "extras" is not a known group; ignored)"},
        FaultCase{"GroupNotAnObject", R"({"links": "https://x"})",
                  R"(Settings: test.json: "links" must be an object; its defaults are used)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
