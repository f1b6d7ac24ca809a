/*
 * Sends events through CustomAnalytics::logDesignEvent and checks where each one ends up: the
 * engine log, the running analytics service and a file holding one JSON object per line. The
 * function takes only a name, so what it reaches depends on which engine and services are alive
 * when it is called. The fixture supplies both. One test swaps in services whose file cannot be
 * written, and the last has an engine but no services.
 */
#include "services/CustomAnalytics.h"

#include "services/PlatformFixture.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class CustomAnalyticsTest : public fixtures::PlatformFixture {};

// "YYYY-MM-DDTHH:MM:SSZ"
bool isUtcStamp(const std::string& text) {
    const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
    // The loop indexes text by positions in shape, so the lengths must match first.
    if (text.size() != shape.size())
        return false;
    // Digits are checked but not their ranges, so month 99 would pass. The cast keeps isdigit
    // defined for negative char values.
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                            : text[i] != shape[i])
            return false;
    return true;
}

TEST_F(CustomAnalyticsTest, SpacesBecomeUnderscoresInTheEventTheLogAndTheFile) {
    // Spaces are replaced one for one, with no trimming or merging.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"MainMenu_Scene_Start", "MainMenu_Scene_Start"},
        {"Level Card Clicked", "Level_Card_Clicked"},
        {" two  gaps ", "_two__gaps_"}};
    for (const auto& [given, sent] : cases)
        CustomAnalytics::logDesignEvent(given);

    // The services are still running here, so each line must be in the file by the time its call
    // returns.
    std::ifstream file(analytics().path());
    ASSERT_TRUE(file) << analytics().path();
    std::string line;
    for (const auto& [given, sent] : cases) {
        SCOPED_TRACE(given);
        EXPECT_TRUE(analytics().seen(sent));
        EXPECT_TRUE(services->analyticsSeen(sent));
        EXPECT_TRUE(logged("Analytics: " + sent));
        ASSERT_TRUE(std::getline(file, line));
        const auto json = nlohmann::json::parse(line);
        EXPECT_EQ(json.size(), 2u);
        EXPECT_EQ(json.at("event"), sent);
        EXPECT_TRUE(isUtcStamp(json.at("time").get<std::string>())) << line;
    }
    // No line may follow the three expected ones.
    EXPECT_FALSE(std::getline(file, line));
    EXPECT_FALSE(analytics().seen("Level Card Clicked"));
}

TEST_F(CustomAnalyticsTest, UnwritableFileIsLoggedAndTheEventStillCounts) {
    std::filesystem::create_directories(folder);
    // A plain file takes the place of a folder, so no path below it can be opened.
    std::ofstream(folder / "file") << "in the way";
    services.reset(); // one Services per engine; the new one's analytics file cannot be written
    services = std::make_unique<platform::Services>(engine, fixtures::testSettings(),
                                                    (folder / "file" / "analytics.jsonl").string());
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("User_On_Pause_Screen"));
    EXPECT_TRUE(logged("Analytics: User_On_Pause_Screen"));
    EXPECT_TRUE(logged("Analytics: logEvent failed: analytics: cannot write " +
                       (folder / "file" / "analytics.jsonl").string()));
    EXPECT_TRUE(services->analyticsSeen("User_On_Pause_Screen"));
}

TEST(CustomAnalyticsWithoutSdk, NameIsStillLogged) {
    engine::Engine engine;
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("GamePlay Scene Start"));
    EXPECT_TRUE(engine.log().contains("Analytics: GamePlay_Scene_Start"));
    EXPECT_TRUE(
        engine.log().contains("Analytics: logEvent failed: the analytics SDK is not running"));
}

} // namespace
