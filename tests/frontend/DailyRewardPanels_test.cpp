/*
 * Drives the welcome bonus and daily award dialogs by pressing their buttons in the loaded scene,
 * then reads the coins back from the store. The prefs are written before enterMainMenu, since the
 * stored values decide which dialog the menu opens with. Both tests claim, show the closed dialog
 * again by hand and claim once more: the welcome bonus then adds nothing, while the daily award
 * adds its fifty again.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "fixtures/ContentGame.h"
#include "state/GameConstants.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The welcome bonus and daily award dialogs of the real gameplay scene, on the main menu.
class DailyRewardPanelsTest : public fixtures::ContentGame {
protected:
    // The reward clock's state is static and outlives a test, so time gathered by an earlier one
    // could make the award due here.
    void SetUp() override {
        GameConstants::adjustTimer = false;
        GameConstants::difference = Duration::zero();
    }
    int coins() { return engine.prefs().getInt("coins", 0); }
    engine::AudioSource& source(const std::string& path) {
        return *engine.find(path)->getComponent<engine::AudioSource>();
    }
};

TEST_F(DailyRewardPanelsTest, WelcomeBonusPaysAThousandOnceAndIsNotOfferedAgain) {
    for (int before : {0, 250}) {
        SCOPED_TRACE(before);
        engine.prefs().setInt("coins", before);
        // The second pass runs on the same engine, where the first claim has left this flag at 1.
        engine.prefs().setInt("welcomeBonus", 0);
        enterMainMenu();
        ASSERT_TRUE(active("WelcomeBonus"));
        click("WelcomeBonus/Claim");
        EXPECT_EQ(coins(), before + 1000);
        EXPECT_EQ(engine.prefs().getInt("welcomeBonus", 0), 1);
        EXPECT_FALSE(active("WelcomeBonus"));

        // Shown again by hand after the claim, it pays nothing more.
        engine.find("WelcomeBonus")->setActive(true);
        click("WelcomeBonus/Claim");
        EXPECT_EQ(coins(), before + 1000);
        enterMainMenu();
        EXPECT_FALSE(active("WelcomeBonus"));
    }
}

TEST_F(DailyRewardPanelsTest, DailyAwardPaysFiftyPerPressWithItsSounds) {
    engine.prefs().setInt("welcomeBonus", 1);
    engine.prefs().setInt("coins", 30);
    engine.prefs().setFloat("fxValue", 0.3f);
    // A full day already gathered makes the award due on the first menu entry, with no clock to
    // advance.
    engine.prefs().setString("differnce", "1.00:00:00");
    enterMainMenu();
    ASSERT_TRUE(active("DailyReward/DailyAward"));

    click("DailyReward/DailyAward/Scroll");
    EXPECT_TRUE(source("Audio/scrollSound").isPlaying());
    EXPECT_FLOAT_EQ(source("Audio/scrollSound").volume, 0.3f);

    click("DailyReward/DailyAward/Claim");
    EXPECT_EQ(coins(), 80);
    EXPECT_FALSE(active("DailyReward/DailyAward"));
    EXPECT_TRUE(source("Audio/claimReward").isPlaying());
    EXPECT_TRUE(source("Audio/stampSound").isPlaying());
    EXPECT_FLOAT_EQ(source("Audio/stampSound").volume, 0.3f);

    // A second press of the same dialog, shown again, pays its fifty again.
    engine.find("DailyReward/DailyAward")->setActive(true);
    click("DailyReward/DailyAward/Claim");
    EXPECT_EQ(coins(), 130);
}

} // namespace
