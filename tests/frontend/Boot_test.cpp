#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "fixtures/ContentGame.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "state/GameConstants.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The main menu route of the real gameplay scene: the loading fade and the live background.
class BootTest : public fixtures::ContentGame {
protected:
    void SetUp() override { GameConstants::PlayLevel = false; }
};

TEST_F(BootTest, LoadingOverlayFadesOutAndStaysActive) {
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    auto* fade = engine.find("Fade")->getComponent<engine::Image>();
    seconds(0.2);
    EXPECT_GT(fade->color.a, 0.0f);
    EXPECT_LT(fade->color.a, 1.0f);
    seconds(0.5);
    EXPECT_LE(fade->color.a, 0.0f);
    EXPECT_FLOAT_EQ(fade->color.r, 0.0f);
    EXPECT_TRUE(active("Fade"));
}

TEST_F(BootTest, MainMenuBackgroundRunsItsTimelineAndOffersTheWelcomeBonusOnce) {
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    seconds(0.1);
    EXPECT_TRUE(active("WelcomeBonus"));
    seconds(6.85);
    EXPECT_FALSE(active("MainMenu/Background/GroundCam"));
    seconds(0.1);
    EXPECT_TRUE(active("MainMenu/Background/GroundCam"));
    seconds(1.5);
    EXPECT_TRUE(active("MainMenu/Background/FlyingCar"));

    engine.prefs().setInt("welcomeBonus", 1);
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    seconds(0.1);
    EXPECT_FALSE(active("WelcomeBonus"));
}

TEST_F(BootTest, BannerAndIconAdvertAppearOnlyOnceTheSdkIsInitialised) {
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    engine.step(1.0 / 60.0);
    ASSERT_TRUE(active("Consent/Dialog")); // a first start asks before the SDK starts
    EXPECT_FALSE(active("IconAd"));
    engine.addInputHook([&] {
        if (active("Consent/Dialog"))
            engine.find("Consent/Dialog/Yes")->getComponent<engine::Button>()->click();
    });
    seconds(0.1);
    ASSERT_TRUE(engine.log().contains("Ad mediation initialised"));
    EXPECT_FALSE(active("IconAd")); // only a load after initialisation shows it
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    EXPECT_TRUE(active("IconAd"));
    EXPECT_TRUE(engine.log().contains("Banner shown: placement 0"));
}

// A video request left open by the last load (closed unseen, or reloaded under) must not
// collect a later video asked for by someone else: every load of the scene starts with none.
TEST_F(BootTest, EveryLoadClearsVideoRequestsLeftOpen) {
    for (bool playLevel : {false, true}) {
        SCOPED_TRACE(playLevel ? "level route" : "menu route");
        GameConstants::PlayLevel = playLevel;
        GameConstants::LevelCompleteRewardedCheck = true;
        GameConstants::RewardedCheck = true;
        ASSERT_TRUE(engine.loadScene("GamePlay"));
        EXPECT_FALSE(GameConstants::LevelCompleteRewardedCheck);
        EXPECT_FALSE(GameConstants::RewardedCheck);
    }
}

} // namespace
