/*
 * Checks the level selection screen: which cards are locked, what a press on a card, lock or tab
 * does, and how a rewarded video raises the stored progress. Each test calls open with a progress
 * value, presses controls by scene path, and then reads the prefs, GameConstants, the click count
 * and the recorded analytics and ad state. Card numbers start at 0, and cards above TotalLevels
 * are contracts on a panel of their own. The video tests follow one request from the press to its
 * end, by reward, early close, no video or leaving the screen.
 */
#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "fixtures/ContentGame.h"
#include "frontend/LevelSelectionScript.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInAnalytics.h"
#include "services/AdsUtility.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// Below any card number, so it can mean "no key" both as input to open and as the result of
// unlocked.
constexpr int kNothingStored = -1;

// The level selection of the real gameplay scene, opened by the router with the given progress.
class LevelSelection : public fixtures::ContentGame {
protected:
    // Progress and TakeToSs must be set before the load, because the scene reads them as it
    // starts. With kNothingStored the key is left out altogether, which is not the same store as
    // one holding 0. The screen pointer belongs to this load and must not be used after another.
    void open(int levelsUnlocked) {
        if (levelsUnlocked != kNothingStored)
            engine.prefs().setInt(MySaveKeys::LevelsUnlocked, levelsUnlocked);
        GameConstants::TakeToSs = true;
        ASSERT_TRUE(engine.loadScene("GamePlay"));
        ASSERT_TRUE(active("LevelSelection"));
        screen = engine.find("LevelSelection")->getComponent<LevelSelectionScript>();
        ASSERT_NE(screen, nullptr);
    }
    // With the last simple level at 11, card 7 is "LevelSelection/SimpleLevels/Cards/Card7" and
    // card 12 is "LevelSelection/Contracts/Card12".
    static std::string card(int level) {
        const std::string panel =
            level > GameConstants::TotalLevels ? "Contracts" : "SimpleLevels/Cards";
        return "LevelSelection/" + panel + "/Card" + std::to_string(level);
    }
    // Both parts of the lock overlay agree; a card showing only one of them is a fault.
    bool locked(int level) {
        const bool lock = active(card(level) + "/Lock");
        EXPECT_EQ(lock, active(card(level) + "/WatchVideo")) << "card " << level;
        return lock;
    }
    // Returns kNothingStored when the key is absent, so a missing value can't pass for level 0.
    int unlocked() { return engine.prefs().getInt(MySaveKeys::LevelsUnlocked, kNothingStored); }
    bool sent(const std::string& event) { return services.analytics().seen(event); }
    platform::StandInAdMediation& mediation() { return services.mediation(); }
    // A running total that includes earlier presses, so tests compare it with a count taken just
    // before the press.
    int clicks() { return SoundManager::instance->buttonClickSound.get()->playCount(); }

    LevelSelectionScript* screen = nullptr;
};

// --- Locks -------------------------------------------------------------------------------------

class Locks : public LevelSelection, public ::testing::WithParamInterface<int> {};

// The stored number is the highest open card, not a count: with 4 stored, cards 0 to 4 are open
// and 5 to 11 locked. No stored key must look the same as 0, with card 0 open.
TEST_P(Locks, EveryCardAboveTheStoredLevelShowsItsLock) {
    open(GetParam());
    const int highestOpen = GetParam() == kNothingStored ? 0 : GetParam();
    for (int level = 0; level <= GameConstants::TotalLevels; ++level)
        EXPECT_EQ(locked(level), level > highestOpen) << "card " << level;
}

INSTANTIATE_TEST_SUITE_P(LevelsUnlocked, Locks, ::testing::Values(kNothingStored, 0, 4, 11));

// --- Card presses ------------------------------------------------------------------------------

struct CardPress {
    const char* name;
    int levelsUnlocked;
    int level;
    bool opens;
};

// GoogleTest prints the case through this operator in failure messages; without it the struct
// would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const CardPress& c) {
    return out << c.name;
}

class CardPresses : public LevelSelection, public ::testing::WithParamInterface<CardPress> {};

TEST_P(CardPresses, OpenCardsGoToTheRobotSelectionAndEveryPressIsCounted) {
    const auto c = GetParam();
    open(c.levelsUnlocked);
    // Contracts are on the other panel. Its tab is pressed before the click count is taken, so
    // that click stays out of the comparison.
    if (c.level > GameConstants::TotalLevels)
        click("LevelSelection/ContractsTab");
    // Both values are set to what an open card has to change: it writes its own level over 99 and
    // clears the flag. A locked card must leave both as they are.
    GameConstants::currentLevel = 99;
    GameConstants::isWatchVideoLevel = true;
    const int clicksBefore = clicks();

    click(card(c.level));

    EXPECT_EQ(clicks(), clicksBefore + 1);
    // The event counts cards from 1, so card 3 sends "Level_CardClicked_No_4". The check below
    // catches a number sent without the added one.
    EXPECT_TRUE(sent("Level_CardClicked_No_" + std::to_string(c.level + 1)));
    EXPECT_FALSE(sent("Level_CardClicked_No_" + std::to_string(c.level)));
    EXPECT_FALSE(mediation().nativeAdVisible(2));
    EXPECT_EQ(active("RobotSelection"), c.opens);
    EXPECT_EQ(active("LevelSelection"), !c.opens);
    EXPECT_EQ(GameConstants::currentLevel, c.opens ? c.level : 99);
    EXPECT_EQ(GameConstants::isWatchVideoLevel, !c.opens);
    EXPECT_EQ(unlocked(), c.levelsUnlocked) << "a press never changes progress";
}

// With 3 stored, card 3 opens and card 4 does not, which pins the boundary. Contracts 12 and 17
// open with 0 stored, so progress does not gate them.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardPresses,
    ::testing::Values(CardPress{"first card on a first start", 0, 0, true},
                      CardPress{"highest open card", 3, 3, true},
                      CardPress{"older open card", 3, 1, true},
                      CardPress{"first locked card", 3, 4, false},
                      CardPress{"last simple card locked", 10, 11, false},
                      CardPress{"last simple card open", 11, 11, true},
                      CardPress{"first contract with nothing open", 0, 12, true},
                      CardPress{"last contract with nothing open", 0, 17, true}));

TEST_F(LevelSelection, TheLockOfALockedCardOnlyClicks) {
    open(1);
    const int clicksBefore = clicks();
    click(card(5) + "/Lock");
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_TRUE(active("LevelSelection"));
    EXPECT_FALSE(active("RobotSelection"));
    // Card 5 would report itself as 6; the missing event shows that the press on the lock did not
    // also count as a press on the card.
    EXPECT_FALSE(sent("Level_CardClicked_No_6"));
}

// --- Watch-video unlock ------------------------------------------------------------------------

TEST_F(LevelSelection, AVideoOnALockedCardOpensEveryCardUpToItAtOnce) {
    open(2);
    click(card(7) + "/WatchVideo");
    ASSERT_TRUE(mediation().playingRewardedVideo().has_value());
    EXPECT_TRUE(locked(7)) << "nothing opens before the video ends";

    ASSERT_TRUE(mediation().completeRewardedVideo());

    EXPECT_EQ(unlocked(), 7);
    // Read without reloading the scene, so the overlays of cards 3 to 7 must have been removed by
    // the reward itself.
    for (int level = 0; level <= GameConstants::TotalLevels; ++level)
        EXPECT_EQ(locked(level), level > 7) << "card " << level;
    // The reward sets the flag and the level, and the press on the opened card below clears the
    // flag again.
    EXPECT_TRUE(GameConstants::isWatchVideoLevel);
    EXPECT_EQ(GameConstants::currentLevel, 7);
    EXPECT_TRUE(active("LevelSelection")) << "the player still picks the card";

    click(card(7));
    EXPECT_TRUE(active("RobotSelection"));
    EXPECT_EQ(GameConstants::currentLevel, 7);
    EXPECT_FALSE(GameConstants::isWatchVideoLevel);
}

// One request: the progress stored before, the card asked for, and the progress expected after the
// reward.
struct VideoUnlock {
    const char* name;
    int stored;
    int card;
    int storedAfter;
};

std::ostream& operator<<(std::ostream& out, const VideoUnlock& c) {
    return out << c.name;
}

class VideoUnlocks : public LevelSelection, public ::testing::WithParamInterface<VideoUnlock> {};

// The request goes through the screen's own operation: a card's watch-video control is only
// reachable while the card is locked, but nothing keeps a stale screen from asking.
TEST_P(VideoUnlocks, StoredProgressOnlyGoesUp) {
    const auto c = GetParam();
    open(c.stored);
    screen->watchVideoToPlay(c.card);
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(unlocked(), c.storedAfter);
    // The level follows the card asked for even where the stored progress does not: asking for 5
    // with 9 stored leaves 9 in the store but makes 5 current.
    EXPECT_EQ(GameConstants::currentLevel, c.card);
}

// Progress becomes the larger of the stored level and the card, with the card capped at the last
// simple level: 2 and 7 give 7, 9 and 5 give 9, 4 and 15 give 11.
INSTANTIATE_TEST_SUITE_P(
    Progress, VideoUnlocks,
    ::testing::Values(VideoUnlock{"a higher card raises it", 2, 7, 7},
                      VideoUnlock{"a lower card keeps it", 9, 5, 9},
                      VideoUnlock{"a contract number stops at the last simple level", 4, 15, 11}));

TEST_F(LevelSelection, AVideoPaysOnlyForTheScreensOwnRequest) {
    open(2);
    // Another screen's video.
    ASSERT_TRUE(AdsUtility::showRewardedVideo());
    // This video pays its reward in full, yet the screen had no request open, so progress stays at
    // 2.
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(unlocked(), 2);

    // The screen's own video closed early ends its request.
    click(card(6) + "/WatchVideo");
    EXPECT_TRUE(screen->videoUnlockPending());
    ASSERT_TRUE(mediation().closeRewardedVideo());
    EXPECT_FALSE(screen->videoUnlockPending());
    // A second video from elsewhere would expose a request that outlived the early close: progress
    // would then rise to 6.
    ASSERT_TRUE(AdsUtility::showRewardedVideo());
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(unlocked(), 2);
    EXPECT_FALSE(GameConstants::isWatchVideoLevel);
    EXPECT_TRUE(locked(6));
}

TEST_F(LevelSelection, NoVideoToShowLeavesNothingWaiting) {
    open(2);
    mediation().setRewardedVideoAvailable(false);
    click(card(6) + "/WatchVideo");
    // A request left pending here would be paid by the next video that any other screen shows.
    EXPECT_FALSE(screen->videoUnlockPending());
    EXPECT_FALSE(mediation().playingRewardedVideo().has_value());
    EXPECT_EQ(unlocked(), 2);
}

// Presses while the video plays (a second watch-video, a locked card) change nothing: the reward
// opens the card the video was asked for.
TEST_F(LevelSelection, PressesWhileAVideoPlaysKeepTheFirstRequest) {
    open(2);
    click(card(5) + "/WatchVideo");
    click(card(9) + "/WatchVideo");
    click(card(10));
    ASSERT_TRUE(mediation().completeRewardedVideo());
    // Neither 9 nor 10: the later presses did not replace the card remembered for the running
    // video.
    EXPECT_EQ(unlocked(), 5);
    EXPECT_EQ(GameConstants::currentLevel, 5);
}

// Left for the robot selection, the screen no longer hears videos; back on it, an old request
// is not waiting any more.
TEST_F(LevelSelection, LeavingTheScreenEndsItsRequest) {
    open(2);
    screen->watchVideoToPlay(8);
    // Card 1 is open with 2 stored, so this press leaves the screen while the video for card 8 is
    // still playing.
    click(card(1));
    ASSERT_TRUE(active("RobotSelection"));
    // Switched back on without a reload, this is the same component, so a request it had kept
    // would now raise progress to 8.
    screen->gameObject().setActive(true);
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(unlocked(), 2);
}

// --- Panels ------------------------------------------------------------------------------------

TEST_F(LevelSelection, TheTabsSwitchBetweenSimpleLevelsAndContracts) {
    open(0);
    EXPECT_TRUE(active("LevelSelection/SimpleLevels"));
    const int clicksBefore = clicks();
    click("LevelSelection/ContractsTab");
    EXPECT_FALSE(active("LevelSelection/SimpleLevels"));
    EXPECT_TRUE(active("LevelSelection/Contracts"));
    click("LevelSelection/SimpleLevelsTab");
    EXPECT_TRUE(active("LevelSelection/SimpleLevels"));
    EXPECT_EQ(clicks(), clicksBefore + 2);
}

} // namespace
