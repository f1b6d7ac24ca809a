/*
 * These tests drive the robot selection screen inside the loaded GamePlay scene by clicking its
 * controls, then compare what the screen shows with the saved balance, the ownership keys and the
 * GameConstants flags. SetUp loads the scene, open() activates the screen and fetches its handler,
 * and the path helpers act on objects below that screen. Because open() fills in the handler, it
 * has to run before price() or pageTo(). The cases follow a visit from paging and buying through
 * the first-visit tutorial and the coin video to leaving by Select or Back.
 */
#include "frontend/RobotSelectionHandler.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/ContentGame.h"
#include "platform/StandInAdMediation.h"
#include "services/AdsUtility.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string kRoot = "RobotSelection/";

// The robot selection of the real gameplay scene, opened over the main menu as an open level
// card opens it.
class RobotSelection : public fixtures::ContentGame {
protected:
    // These flags are static, so values left by an earlier test would still be there. With all
    // three false the scene opens at the main menu, not at the level cards or in a level.
    void SetUp() override {
        GameConstants::TakeToSs = false;
        GameConstants::PlayLevel = false;
        GameConstants::takeToMm = false;
        ASSERT_TRUE(engine.loadScene("GamePlay"));
    }

    // Opens the screen; after the first visit unless `firstVisit`.
    void open(bool firstVisit = false) {
        // Storing the key beforehand marks the tutorial as already seen. Without it the tutorial
        // would run and lock most controls, so ordinary paging and buying could not be tested.
        if (!firstVisit)
            engine.prefs().setInt(MySaveKeys::RobotSelectionFirstTime, 1);
        auto* root = engine.find("RobotSelection");
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        handler = root->getComponent<RobotSelectionHandler>();
        ASSERT_NE(handler, nullptr);
        // One frame is run after activation, so the checks see the screen after its first update.
        engine.step(1.0 / 60.0);
    }

    void setCoins(int coins) { engine.prefs().setInt(MySaveKeys::coins, coins); }
    int coins() { return engine.prefs().getInt(MySaveKeys::coins, 0); }
    // Uses at(), so a robot number outside the price table throws instead of reading past its end.
    int price(int robot) { return handler->costDetails.at(static_cast<std::size_t>(robot)); }
    std::string text(const std::string& path) {
        auto* object = engine.find(kRoot + path);
        // A missing object yields a text naming its path, so a comparison fails with a readable
        // message instead of through a null pointer.
        return object ? object->getComponent<engine::Text>()->text : "<missing " + path + ">";
    }
    bool shown(const std::string& path) { return active(kRoot + path); }
    bool interactable(const std::string& path) {
        return engine.find(kRoot + path)->getComponent<engine::Button>()->interactable();
    }
    bool animated(const std::string& path) {
        return engine.find(kRoot + path)->getComponent<engine::Animator>()->enabled();
    }
    void press(const std::string& path) { click(kRoot + path); }
    // Pages to the right only, and does nothing if that robot or a later one is already shown.
    // Keep the number within 0 to 3, since the loop ends only once currentRobot reaches it.
    void pageTo(int robot) {
        while (handler->currentRobot < robot)
            press("RightArrow");
    }
    platform::StandInAdMediation& mediation() { return services.mediation(); }
    // Counts over the whole log of the test, so expectations are running totals: after one paid
    // video the count stays at 1 even when a second one pays nothing.
    int addingCoinsLines() {
        int count = 0;
        for (const auto& line : engine.log().lines())
            count += line == "Adding Coins" ? 1 : 0;
        return count;
    }

    RobotSelectionHandler* handler = nullptr;
};

// --- Paging and ownership ---------------------------------------------------------------------

TEST_F(RobotSelection, PagingShowsOneRobotItsDetailsAndOnlyTheArrowsThatLeadSomewhere) {
    // Owning robot 2 but not 1 or 3 makes ownership alternate while paging, so Select and Buy must
    // swap at each step instead of once.
    engine.prefs().setInt(MySaveKeys::robot2, 1);
    open();
    for (int robot = 0; robot < 4; ++robot) {
        SCOPED_TRACE("robot " + std::to_string(robot));
        if (robot > 0)
            press("RightArrow");
        EXPECT_EQ(handler->currentRobot, robot);
        EXPECT_EQ(shown("LeftArrow"), robot > 0);
        EXPECT_EQ(shown("RightArrow"), robot < 3);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(shown("Robots/Robot" + std::to_string(other)), other == robot);
        EXPECT_EQ(text("Price/Value"), std::to_string(price(robot)));
        EXPECT_FLOAT_EQ(engine.find(kRoot + "Attributes/Power/Bar")
                            ->getComponent<engine::Image>()
                            ->fillAmount(),
                        handler->powerDetails.at(static_cast<std::size_t>(robot)));
        // Robot 0 counts as owned although no key was stored for it; robot 2 is owned through the
        // key set above.
        const bool owned = robot == 0 || robot == 2;
        EXPECT_EQ(shown("Select"), owned);
        EXPECT_EQ(shown("SelectedImage"), owned);
        EXPECT_EQ(shown("Buy"), !owned);
    }
    press("LeftArrow");
    EXPECT_EQ(handler->currentRobot, 2);
    EXPECT_TRUE(shown("Robots/Robot2"));
    EXPECT_TRUE(shown("RightArrow"));
}

TEST_F(RobotSelection, EveryVisitStartsAtRobotZeroWithTheStoredBalance) {
    setCoins(75);
    open();
    pageTo(3);
    press("Back");
    // The balance changes while the screen is closed, so the 480 expected below can appear only if
    // opening reads the store again; a count kept from the first visit would still say 75.
    setCoins(480);
    engine.find("RobotSelection")->setActive(true);
    engine.step(1.0 / 60.0);
    EXPECT_EQ(handler->currentRobot, 0);
    EXPECT_TRUE(shown("Robots/Robot0"));
    EXPECT_FALSE(shown("Robots/Robot3"));
    EXPECT_FALSE(shown("LeftArrow"));
    EXPECT_EQ(text("Coins/Count"), "480");
}

// --- Buying -------------------------------------------------------------------------------------

struct PurchaseCase {
    const char* name;
    int robot;
    int coinsOverPrice; // the balance is the robot's price plus this
    bool bought;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PurchaseCase. A failure then prints the case's name instead of the raw bytes of the struct.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class Purchase : public RobotSelection, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, BuysOnlyWithEnoughCoins) {
    const auto c = GetParam();
    open();
    // Computed after open() because price() reads through the handler. An offset of -1 gives one
    // coin less than the price, and 0 gives exactly the price.
    const int balance = price(c.robot) + c.coinsOverPrice;
    setCoins(balance);
    pageTo(c.robot);
    ASSERT_TRUE(shown("Buy"));
    press("Buy");
    EXPECT_TRUE(shown("Confirmation"));
    press("Confirmation/Yes");
    EXPECT_FALSE(shown("Confirmation"));

    const std::string key = "robot" + std::to_string(c.robot);
    if (c.bought) {
        // The price is taken off exactly once: with 250 coins over the price, 250 remain, both in
        // the store and in the count on screen.
        EXPECT_EQ(coins(), c.coinsOverPrice);
        EXPECT_EQ(text("Coins/Count"), std::to_string(c.coinsOverPrice));
        EXPECT_EQ(engine.prefs().getInt(key, 0), 1);
        EXPECT_TRUE(shown("PurchaseDone"));
        EXPECT_FALSE(shown("NotEnoughCoins"));
        EXPECT_TRUE(shown("Select"));
        EXPECT_FALSE(shown("Buy"));
        press("PurchaseDone/Ok");
        EXPECT_FALSE(shown("PurchaseDone"));
    } else {
        // A refused purchase must leave the full balance, the ownership key and the Buy button as
        // they were; only the message differs.
        EXPECT_EQ(coins(), balance);
        EXPECT_EQ(engine.prefs().getInt(key, 0), 0);
        EXPECT_TRUE(shown("NotEnoughCoins"));
        EXPECT_FALSE(shown("PurchaseDone"));
        EXPECT_TRUE(shown("Buy"));
        EXPECT_FALSE(shown("Select"));
        press("NotEnoughCoins/Ok");
        EXPECT_FALSE(shown("NotEnoughCoins"));
    }
    // No other robot changed hands.
    for (int other = 1; other < 4; ++other) {
        if (other != c.robot) {
            EXPECT_EQ(engine.prefs().getInt("robot" + std::to_string(other), 0), 0) << other;
        }
    }
}

// The pair for robot 2 pins the limit: a balance equal to the price buys and leaves 0, one coin
// less is refused. Robot 0 has no case because it is owned from the start and offers no Buy.
INSTANTIATE_TEST_SUITE_P(Balances, Purchase,
                         ::testing::Values(PurchaseCase{"exact balance", 2, 0, true},
                                           PurchaseCase{"one coin short", 2, -1, false},
                                           PurchaseCase{"more than enough", 3, 250, true},
                                           PurchaseCase{"robot one short", 1, -1, false}));

// Buy only opens the question. Coins and ownership may change on Yes alone, so No has nothing to
// undo.
TEST_F(RobotSelection, NoClosesTheConfirmationWithoutBuying) {
    setCoins(100000);
    open();
    pageTo(1);
    press("Buy");
    press("Confirmation/No");
    EXPECT_FALSE(shown("Confirmation"));
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(engine.prefs().getInt(MySaveKeys::robot1, 0), 0);
    EXPECT_TRUE(shown("Buy"));
}

TEST_F(RobotSelection, TheFirstVisitWalksThroughAPurchaseThatChargesNothing) {
    setCoins(40);
    open(true);
    // The key is written when the screen opens, not when the tutorial ends, so it is already
    // stored while the tutorial is still running.
    EXPECT_EQ(engine.prefs().getInt(MySaveKeys::RobotSelectionFirstTime, 0), 1);
    EXPECT_TRUE(handler->isShowingTutorial);
    // The tutorial offers robot 0 for sale although it is owned, which is why Buy replaces Select
    // here and the two swap back at the end.
    EXPECT_TRUE(shown("Buy"));
    EXPECT_FALSE(shown("Select"));
    EXPECT_FALSE(shown("SelectedImage"));
    EXPECT_TRUE(animated("Buy"));
    // With these disabled, the way on is Buy, then Yes, then Ok. LeftArrow needs no entry because
    // it is hidden at robot 0.
    for (const char* control : {"Select", "Back", "RightArrow", "WatchVideo", "Confirmation/No"})
        EXPECT_FALSE(interactable(control)) << control;

    press("Buy");
    EXPECT_TRUE(shown("Confirmation"));
    EXPECT_FALSE(animated("Buy"));
    EXPECT_TRUE(animated("Confirmation/Yes"));
    // Once its animation is off, Buy must rest at a scale of 0.8, whatever size the animation had
    // reached.
    EXPECT_FLOAT_EQ(engine.find(kRoot + "Buy")->transform().localScale.x, 0.8f);

    press("Confirmation/Yes");
    EXPECT_TRUE(shown("PurchaseDone"));
    EXPECT_FALSE(shown("NotEnoughCoins")) << "a balance below any price does not matter";
    EXPECT_FALSE(animated("Confirmation/Yes"));
    EXPECT_TRUE(animated("PurchaseDone/Ok"));

    press("PurchaseDone/Ok");
    EXPECT_FALSE(handler->isShowingTutorial);
    EXPECT_FALSE(animated("PurchaseDone/Ok"));
    EXPECT_FALSE(shown("PurchaseDone"));
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(text("Coins/Count"), "40");
    // The tutorial purchase is for show: no robot key is stored, just as the 40 coins stay
    // untouched.
    for (const auto* key : {&MySaveKeys::robot1, &MySaveKeys::robot2, &MySaveKeys::robot3})
        EXPECT_EQ(engine.prefs().getInt(*key, 0), 0) << *key;
    EXPECT_TRUE(shown("Select"));
    EXPECT_FALSE(shown("Buy"));
    for (const char* control : {"Select", "Back", "RightArrow", "WatchVideo", "Confirmation/No"})
        EXPECT_TRUE(interactable(control)) << control;

    // Only once ever.
    press("Back");
    engine.find("RobotSelection")->setActive(true);
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(handler->isShowingTutorial);
    EXPECT_TRUE(shown("Select"));
    EXPECT_TRUE(interactable("Back"));
}

// --- Coins for a video --------------------------------------------------------------------------

TEST_F(RobotSelection, ItsOwnCompletedVideoPaysAHundredCoinsOnce) {
    setCoins(30);
    open();
    press("WatchVideo");
    // RewardedCheck marks the running video as asked for by this screen. The reward is paid only
    // while it is set, and paying clears it: 30 + 100 gives 130, and the next video finds no mark.
    EXPECT_TRUE(GameConstants::RewardedCheck);
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(coins(), 130);
    EXPECT_EQ(text("Coins/Count"), "130");
    EXPECT_FALSE(GameConstants::RewardedCheck);
    EXPECT_EQ(addingCoinsLines(), 1);

    // A video some other offer asked for pays nothing here.
    ASSERT_TRUE(AdsUtility::showRewardedVideo());
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(coins(), 130);
    EXPECT_EQ(addingCoinsLines(), 1);
}

struct UnpaidVideoCase {
    const char* name;
    bool available;   // a video is ready when the control is pressed
    bool closeEarly;  // the player closes the video before its end
    bool leaveScreen; // the player goes back while the video plays
};

void PrintTo(const UnpaidVideoCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case ends a request in another way, then has a second video completed that was requested
// through AdsUtility directly. If the mark outlived the first request, that video would raise the
// 10 coins to 110.
class UnpaidVideo : public RobotSelection, public ::testing::WithParamInterface<UnpaidVideoCase> {};

// A request that ends without its reward is over: a video asked for later by someone else must
// not pay the coins.
TEST_P(UnpaidVideo, EndsTheRequest) {
    const auto c = GetParam();
    setCoins(10);
    open();
    mediation().setRewardedVideoAvailable(c.available);
    press("WatchVideo");
    if (c.closeEarly) {
        ASSERT_TRUE(mediation().closeRewardedVideo());
    }
    if (c.leaveScreen) {
        press("Back");
        // The video finishes while the screen is closed. It must not pay then, nor when the screen
        // is opened again.
        ASSERT_TRUE(mediation().completeRewardedVideo());
        engine.find("RobotSelection")->setActive(true);
        engine.step(1.0 / 60.0);
    }
    EXPECT_FALSE(GameConstants::RewardedCheck);

    mediation().setRewardedVideoAvailable(true);
    ASSERT_TRUE(AdsUtility::showRewardedVideo());
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(text("Coins/Count"), "10");
    EXPECT_EQ(addingCoinsLines(), 0);
}

// closeEarly and leaveScreen both need an available video, because the test asserts that there is
// one to close or complete.
INSTANTIATE_TEST_SUITE_P(Endings, UnpaidVideo,
                         ::testing::Values(UnpaidVideoCase{"no video ready", false, false, false},
                                           UnpaidVideoCase{"closed early", true, true, false},
                                           UnpaidVideoCase{"screen left", true, false, true}));

// --- Leaving ------------------------------------------------------------------------------------

TEST_F(RobotSelection, SelectStartsTheChosenLevelWithTheRobotShown) {
    engine.prefs().setInt(MySaveKeys::robot1, 1);
    GameConstants::currentLevel = 5;
    // Starts at a robot other than the one selected, so the 1 expected later can only come from
    // Select.
    GameConstants::currentRobot = 0;
    open();
    pageTo(1);
    const auto interstitialsBefore = mediation().interstitials().size();
    // The counter is static and shared by all tests, so its value is put back after the click.
    const int adCounter = AdsUtility::ad_Counter;
    AdsUtility::ad_Counter = 0; // not the third request of a cycle, which goes to placement 0
    // An object created at run time does not survive a scene load, so its absence after the click
    // proves the reload.
    engine.createObject("BeforeSelect");
    press("Select");
    AdsUtility::ad_Counter = adCounter;
    EXPECT_EQ(engine.find("BeforeSelect"), nullptr) << "the scene was reloaded";
    EXPECT_EQ(GameConstants::currentRobot, 1);
    ASSERT_EQ(mediation().interstitials().size(), interstitialsBefore + 1);
    EXPECT_EQ(mediation().interstitials().back(), 1);
    EXPECT_TRUE(active("LevelHandler"));
    EXPECT_TRUE(active("HUD"));
    EXPECT_FALSE(active("RobotSelection"));
    EXPECT_FALSE(active("MainMenu"));
    EXPECT_EQ(GameConstants::currentLevel, 5);
    EXPECT_FALSE(GameConstants::PlayLevel) << "the level route took the request";
}

TEST_F(RobotSelection, BackReturnsToTheLevelSelectionWithoutAReload) {
    open();
    // Both flags are raised by hand so that the checks below show Back clearing them, not merely
    // finding them false.
    GameConstants::isWatchVideoLevel = true;
    GameConstants::PlayLevel = true;
    engine.createObject("BeforeBack");
    press("Back");
    EXPECT_NE(engine.find("BeforeBack"), nullptr);
    EXPECT_FALSE(active("RobotSelection"));
    EXPECT_TRUE(active("LevelSelection"));
    EXPECT_FALSE(GameConstants::isWatchVideoLevel);
    EXPECT_FALSE(GameConstants::PlayLevel);
}

} // namespace
