/*
 * These tests end a running level through the HUD, by completion or by failure, and check the
 * coins, unlocked levels, sounds, analytics, ads and delayed dialog parts that follow.
 * startRunning() has to come before the ending call, and runFor() then moves time to either side
 * of each delay. The two endings exclude each other: once a level is complete, a later failure
 * opens no dialog. The double-coins tests share one flag, LevelCompleteRewardedCheck, which
 * decides whether a finished video belongs to this dialog.
 */
#include "hud/GpUiManager.h"

#include "hud/HudScene.h"
#include "state/MySaveKeys.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using hudtest::HudScene;

constexpr int kMaxCoins = std::numeric_limits<int>::max();

class LevelEnd : public HudScene {
protected:
    void setCoins(int coins) { engine.prefs().setInt(MySaveKeys::coins, coins); }
    int coins() { return engine.prefs().getInt(MySaveKeys::coins, 0); }
    // Matches only at the start of the event name and ignores the level number, so a failure
    // logged for the wrong level is counted too.
    int failEvents() {
        int count = 0;
        for (const auto& event : services.analytics().events())
            count += event.rfind("FailLevelNo", 0) == 0 ? 1 : 0;
        return count;
    }
    // Plays a rewarded video for double coins to its end.
    void watchForDoubleCoins() {
        // The flag has to be up before the video completes, because a completion that finds it
        // down pays nothing.
        hud->watch_video_coins();
        EXPECT_TRUE(GameConstants::LevelCompleteRewardedCheck);
        ASSERT_TRUE(mediation().completeRewardedVideo());
    }
};

// --- Level complete -------------------------------------------------------------------------

TEST_F(LevelEnd, CompletionRewardsCoinsOpensTheDialogAndShowsTheCoinFieldLater) {
    // Completion adds 50 coins, so 120 becomes 170. Levels count from 0 while analytics names
    // count from 1, so finishing level 3 logs CompletedLevelNo4.
    setCoins(120);
    engine.prefs().setInt(MySaveKeys::LevelsUnlocked, 3);
    startRunning(3);
    // The warning and its beep are switched on first, so the checks below prove that completion
    // ends both.
    GameConstants::isShowingWarning = true;
    soundManager->PlayWarningBeepSound(true);
    hud->ShowLevelCompleteDialogue();

    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_EQ(storedInt(MySaveKeys::LevelsUnlocked), 4);
    EXPECT_EQ(coins(), 170);
    EXPECT_EQ(coinText->text, "170");
    EXPECT_TRUE(shown(levelComplete));
    EXPECT_FALSE(shown(jetmap));
    EXPECT_FALSE(shown(pickUp));
    EXPECT_FALSE(shown(enemies[0]));
    EXPECT_FALSE(shown(pauseButton));
    EXPECT_TRUE(hud->gamePaused());
    EXPECT_TRUE(sound(&SoundManager::gp).isPaused());
    EXPECT_FALSE(sound(&SoundManager::warningBeep).isPlaying());
    EXPECT_FALSE(GameConstants::isShowingWarning);
    EXPECT_TRUE(soundManager->levelCompleted);
    EXPECT_FALSE(soundManager->playerDied);
    EXPECT_EQ(plays(&SoundManager::levelComplete), 1);
    EXPECT_TRUE(seen("CompletedLevelNo4"));
    EXPECT_EQ(mediation().interstitials(), std::vector<int>{2});

    // The coin field is due 2 s after completion, so it is checked at 1.95 s and 2.05 s. Its sound
    // follows about 0.3 s later: still silent at 2.25 s, played by 2.35 s.
    runFor(1.95);
    EXPECT_FALSE(shown(coinField));
    runFor(0.1);
    EXPECT_TRUE(shown(coinField));
    EXPECT_FALSE(shown(coinField2));
    EXPECT_EQ(plays(&SoundManager::coinSound), 0);
    runFor(0.2);
    EXPECT_EQ(plays(&SoundManager::coinSound), 0);
    runFor(0.1);
    EXPECT_EQ(plays(&SoundManager::coinSound), 1);

    // Calling it again for the same level must not pay again, which would make 220, nor repeat the
    // sounds.
    hud->ShowLevelCompleteDialogue();
    runFor(3);
    EXPECT_EQ(coins(), 170) << "a second completion rewards nothing";
    EXPECT_EQ(plays(&SoundManager::levelComplete), 1);
    EXPECT_EQ(plays(&SoundManager::coinSound), 1);
}

struct UnlockCase {
    const char* name;
    int level;
    int unlockedBefore;
    int unlockedAfter;
};

// GoogleTest uses this operator to print the parameter, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const UnlockCase& c) {
    return out << c.name;
}

class Unlock : public LevelEnd, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, OnlyTheHighestOpenSimpleLevelOpensTheNext) {
    const UnlockCase& c = GetParam();
    engine.prefs().setInt(MySaveKeys::LevelsUnlocked, c.unlockedBefore);
    setCoins(10);
    startRunning(c.level);
    hud->ShowLevelCompleteDialogue();
    EXPECT_EQ(storedInt(MySaveKeys::LevelsUnlocked), c.unlockedAfter);
    // The 50 coins are paid in every case, also for a replayed level and for one that unlocks
    // nothing.
    EXPECT_EQ(coins(), 60);
    EXPECT_TRUE(seen("CompletedLevelNo" + std::to_string(c.level + 1)));
}

// Finishing level 3 with 3 stored gives 4, but with 5 stored the value must not fall back to 4.
// The stored value stops at 11, and level 14 lies outside this sequence. The names become part of
// the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, Unlock,
                         ::testing::Values(UnlockCase{"HighestOpen", 3, 3, 4},
                                           UnlockCase{"Replayed", 3, 5, 5},
                                           UnlockCase{"LastButOne", 10, 10, 11},
                                           UnlockCase{"LastSimple", 11, 11, 11},
                                           UnlockCase{"Contract", 14, 11, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Level fail -----------------------------------------------------------------------------

struct FailCase {
    const char* name;
    int level;
    // An index into the two reason images. It must be 0 or 1, because the test takes 1 - reason as
    // the image that stays hidden.
    int reason;
    // Must not be null, since the test reads its first character to tell whether an event is
    // expected.
    const char* event; // empty: none
};

std::ostream& operator<<(std::ostream& out, const FailCase& c) {
    return out << c.name;
}

class Fail : public LevelEnd, public ::testing::WithParamInterface<FailCase> {};

TEST_P(Fail, OpensTheDialogNextFrameThenShowsTheReason) {
    const FailCase& c = GetParam();
    startRunning(c.level);
    // Made visible beforehand so that opening the fail dialog has something to hide.
    revive->setActive(true);
    GameConstants::reasonOfFailure = c.reason;
    hud->ShowLevelFailDialogue();

    EXPECT_TRUE(GameConstants::levelFailed);
    EXPECT_TRUE(soundManager->playerDied);
    // The sound manager's levelCompleted is set on failure as well, so it cannot be read as a sign
    // of success; playerDied tells the two endings apart.
    EXPECT_TRUE(soundManager->levelCompleted);
    EXPECT_TRUE(hud->gamePaused());
    EXPECT_FALSE(shown(pickUp));
    EXPECT_FALSE(shown(enemies[0]));
    EXPECT_FALSE(shown(pauseButton));
    EXPECT_EQ(plays(&SoundManager::levelFail), 1);
    EXPECT_EQ(failEvents(), c.event[0] ? 1 : 0);
    if (c.event[0]) {
        EXPECT_TRUE(seen(c.event));
    }
    EXPECT_FALSE(shown(levelFail)) << "the dialog waits for the next frame";
    EXPECT_TRUE(mediation().interstitials().empty());

    // The dialog and its interstitial come together in this frame. Until then the game is paused
    // and the level's objects are hidden, but no ad has been requested.
    engine.step();
    EXPECT_TRUE(shown(levelFail));
    EXPECT_FALSE(shown(revive));
    EXPECT_FALSE(shown(jetmap));
    EXPECT_EQ(mediation().interstitials(), std::vector<int>{2});

    // Counted from the frame that opened the dialog, the reason is hidden at 1.95 s and shown at
    // 2.05 s, and the stamp has sounded by 2.35 s. Time still runs at normal scale then and is
    // almost stopped by 2.65 s, so the slowdown comes after the whole sequence.
    runFor(1.95);
    EXPECT_FALSE(shown(reasons[static_cast<std::size_t>(c.reason)]));
    runFor(0.1);
    EXPECT_TRUE(shown(reasons[static_cast<std::size_t>(c.reason)]));
    EXPECT_FALSE(shown(reasons[static_cast<std::size_t>(1 - c.reason)]));
    runFor(0.3);
    EXPECT_EQ(plays(&SoundManager::stampSound), 1);
    EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);
    runFor(0.3);
    EXPECT_DOUBLE_EQ(engine.time().scale, 0.00001);
}

// Both reasons are covered, and level 11 is the last that logs an event. Level 14 opens the same
// dialog but logs nothing.
INSTANTIATE_TEST_SUITE_P(Levels, Fail,
                         ::testing::Values(FailCase{"SimpleTimeRanOut", 3, 0, "FailLevelNo4"},
                                           FailCase{"LastSimpleDestroyed", 11, 1, "FailLevelNo12"},
                                           FailCase{"ContractLogsNothing", 14, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure after completion still hides what is active and overwrites gos and gos1 with it, but
// goes no further: no flag, sound, event, ad or dialog.
TEST_F(LevelEnd, FailAfterCompletionOnlyReplacesTheHiddenLists) {
    setCoins(0);
    startRunning(3);
    hud->ShowLevelCompleteDialogue();
    EXPECT_EQ(hud->gos.size(), 2u);
    ASSERT_EQ(hud->gos1.size(), 1u);
    EXPECT_EQ(hud->gos1[0].get(), pauseButton);
    const auto interstitials = mediation().interstitials();

    enemies[2]->setActive(true); // spawned after the dialog opened
    hud->ShowLevelFailDialogue();
    // Three seconds is longer than the whole fail sequence takes, so a dialog or slowdown started
    // by mistake would show up in the checks below.
    runFor(3);
    EXPECT_FALSE(shown(enemies[2]));
    ASSERT_EQ(hud->gos.size(), 1u);
    EXPECT_EQ(hud->gos[0].get(), enemies[2]);
    // The pause button was already hidden by the completion, so the second pass finds none to
    // record and the list ends up empty.
    EXPECT_TRUE(hud->gos1.empty());
    EXPECT_FALSE(GameConstants::levelFailed);
    EXPECT_FALSE(shown(levelFail));
    EXPECT_EQ(plays(&SoundManager::levelFail), 0);
    EXPECT_EQ(failEvents(), 0);
    EXPECT_EQ(mediation().interstitials(), interstitials);
    EXPECT_FALSE(shown(reasons[0]));
    EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);

    // Shows again only what the lists now hold. The enemy and pause button hidden by the
    // completion were dropped from them and stay hidden.
    hud->active();
    EXPECT_TRUE(shown(enemies[2]));
    EXPECT_FALSE(shown(enemies[0])) << "only the latest lists are shown again";
    EXPECT_FALSE(shown(pauseButton));
}

// --- Double coins ---------------------------------------------------------------------------

TEST_F(LevelEnd, EachDoubleCoinsVideoDoublesTheWholeBalance) {
    // The completion turns 120 into 170, and each video then doubles the whole balance, not just
    // the 50 earned: 170, 340, 680.
    setCoins(120);
    startRunning(3);
    hud->ShowLevelCompleteDialogue();
    ASSERT_EQ(coins(), 170);

    watchForDoubleCoins();
    EXPECT_EQ(coins(), 340);
    EXPECT_EQ(coinText->text, "340");
    EXPECT_FALSE(GameConstants::LevelCompleteRewardedCheck);
    watchForDoubleCoins();
    EXPECT_EQ(coins(), 680);
    EXPECT_EQ(coinText->text, "680");
}

TEST_F(LevelEnd, VideoRequestedElsewhereChangesNothing) {
    setCoins(120);
    startRunning(3);
    hud->ShowLevelCompleteDialogue();
    // A partly empty timer makes a refill visible, so the test also catches the video being taken
    // for a revive.
    timer->setFillAmount(0.8f);

    AdsUtility::showRewardedVideo();
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(coins(), 170);
    EXPECT_EQ(coinText->text, "170");
    EXPECT_FLOAT_EQ(timer->fillAmount(), 0.8f) << "not a revive either";
}

struct UnpaidVideoCase {
    const char* name;
    bool available; // false: no video to show; true: one that is closed before its end
};

std::ostream& operator<<(std::ostream& out, const UnpaidVideoCase& c) {
    return out << c.name;
}

class UnpaidDoubleCoins : public LevelEnd, public ::testing::WithParamInterface<UnpaidVideoCase> {};

TEST_P(UnpaidDoubleCoins, EndsItsRequestSoALaterVideoPaysNothingHere) {
    const UnpaidVideoCase& c = GetParam();
    setCoins(120);
    startRunning(3);
    hud->ShowLevelCompleteDialogue();
    mediation().setRewardedVideoAvailable(c.available);
    // With no video available the flag must be down again as soon as this call returns, since no
    // close or completion will follow to clear it.
    hud->watch_video_coins();
    if (c.available) {
        EXPECT_TRUE(GameConstants::LevelCompleteRewardedCheck);
        ASSERT_TRUE(mediation().closeRewardedVideo());
    }
    EXPECT_FALSE(GameConstants::LevelCompleteRewardedCheck);

    mediation().setRewardedVideoAvailable(true);
    AdsUtility::showRewardedVideo(); // asked for by another screen
    ASSERT_TRUE(mediation().completeRewardedVideo());
    // Had the flag stayed up, the other screen's video would have doubled the balance to 340.
    EXPECT_EQ(coins(), 170);
    EXPECT_EQ(coinText->text, "170");
}

INSTANTIATE_TEST_SUITE_P(Video, UnpaidDoubleCoins,
                         ::testing::Values(UnpaidVideoCase{"Unavailable", false},
                                           UnpaidVideoCase{"Closed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEnd, InactiveHudHidesTheBigBannerAndIgnoresCompletedVideos) {
    setCoins(100);
    startRunning(3);
    AdsUtility::showBigBanner(BigBannerPosition::Right);
    ASSERT_EQ(network().views().size(), 1u);
    hudObject->setActive(false);
    EXPECT_TRUE(network().views().empty());
    // Raised by hand so that the inactive HUD is the only reason for not paying. The flag is still
    // up at the end, which shows that the completion was not handled at all, rather than handled
    // and refused.
    GameConstants::LevelCompleteRewardedCheck = true;
    AdsUtility::showRewardedVideo();
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(GameConstants::LevelCompleteRewardedCheck);
}

TEST_F(LevelEnd, CoinsSaturateAtTheLargestBalance) {
    // Adding 50 would pass the largest int by 30, and signed overflow is undefined in C++. The
    // reward must stop at the limit, and so must the doubling that follows.
    setCoins(kMaxCoins - 20);
    startRunning(3);
    hud->ShowLevelCompleteDialogue();
    EXPECT_EQ(coins(), kMaxCoins);
    EXPECT_EQ(coinText->text, "2147483647");
    watchForDoubleCoins();
    EXPECT_EQ(coins(), kMaxCoins);
    EXPECT_EQ(coinText->text, "2147483647");
}

} // namespace
