/*
 * Drives the dialogs at a level's end through the HUD scene fixture: the timed revive offer with
 * its rewarded video, then the Next, Restart and Home controls. The revive tests begin one second
 * into the offer; the video then completes, closes early or is unavailable, and the timer, the
 * stored revive flag and the fail dialog show what came of it. The Next test presses inside a
 * frame, because the scene load at the frame's end replaces the objects to be checked. Routing
 * flags are static members of GameConstants, so the routing tests reset them before each press.
 */
#include "hud/LevelEndHandler.h"

#include "fixtures/Probe.h"
#include "hud/HudScene.h"
#include "state/MySaveKeys.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace {

using hudtest::HudScene;
using hudtest::Recorder;

// --- Revive ---------------------------------------------------------------------------------

// A level whose timer runs out at once, with the revive offer running for one second.
class Revive : public HudScene {
protected:
    // Leaves the offer partly run down, so a test can tell a ring that stands still from one that
    // restarts or runs on. The timer loses 0.1 a second, so a fill of 0.001 is gone after about
    // 0.01 s, well inside the one-second limit of runUntil. The ring gains 0.2 a second: one
    // second gives 0.2, and 4 s remain.
    void SetUp() override {
        hud->timeDecreaseAmount = 0.1f;
        timer->setFillAmount(0.001f);
        startRunning(3);
        runUntil([&] { return shown(revive); }, 1);
        runFor(1);
        ringAtClick = reviveFiller->fillAmount();
        ASSERT_NEAR(ringAtClick, 0.2f, 0.01f);
    }
    // Fill of the revive ring when the video control is about to be pressed; later checks compare
    // against it to prove that the ring stood still.
    float ringAtClick = 0;
};

TEST_F(Revive, CompletedVideoClosesTheOfferAndRunsTheTimerAgainFromHalf) {
    levelEnd->WatchVideoClicked();
    EXPECT_FALSE(shown(revive));
    EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 1);
    EXPECT_TRUE(mediation().playingRewardedVideo().has_value());
    EXPECT_EQ(plays(&SoundManager::buttonClickSound), 0);

    // Six seconds is more than the 4 s the ring had left, so an offer still counting behind the
    // video would have expired and failed the level by now.
    runFor(6);
    EXPECT_FLOAT_EQ(reviveFiller->fillAmount(), ringAtClick) << "the offer stands still";
    EXPECT_FALSE(shown(revive));
    EXPECT_FALSE(shown(levelFail));
    EXPECT_TRUE(hud->gamePaused());

    // A scale other than 1 is set by hand so that the check for 1.0 proves the reward itself
    // restores normal time.
    engine.time().scale = 0.5;
    ASSERT_TRUE(mediation().completeRewardedVideo());
    EXPECT_FLOAT_EQ(timer->fillAmount(), 0.5f);
    EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 0);
    EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);
    EXPECT_FALSE(hud->gamePaused());

    // One second at 0.1 a second takes the timer from 0.5 to 0.4. Three more leave about 0.1, so
    // the level must still be running at the last checks.
    runFor(1);
    EXPECT_NEAR(timer->fillAmount(), 0.4f, 1e-3);
    runFor(3);
    EXPECT_FALSE(shown(levelFail));
    EXPECT_FALSE(shown(revive));
    EXPECT_FALSE(GameConstants::levelFailed);
}

// Completion has to cancel the offer, not just hide it: the wait of 6 s outlasts the 4 s left on
// the ring, and an offer still counting would fail a level already won.
TEST_F(Revive, LevelCompletedDuringTheOfferEndsIt) {
    hud->ShowLevelCompleteDialogue();
    EXPECT_FALSE(shown(revive));
    runFor(6);
    EXPECT_FALSE(shown(revive));
    EXPECT_FALSE(GameConstants::levelFailed);
    EXPECT_FALSE(shown(levelFail));
}

// How the level ended while the revive video played, and how that video then ends.
struct LateVideoCase {
    const char* name;
    // Also selects the expected fail reason: reasons[1] after a death, reasons[0] otherwise.
    bool robotDied; // during the offer, before the revive control was pressed
    bool completed; // the level completed rather than failed
    bool rewarded;  // the video played to its end
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its name
// rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const LateVideoCase& c) {
    return out << c.name;
}

class ReviveAfterTheLevelEnded : public Revive,
                                 public ::testing::WithParamInterface<LateVideoCase> {};

// The video is requested while the offer is open, but the level ends before the video does. Its
// late callback may then clear the stored revive flag and nothing else: the end dialog, the empty
// timer, the pause, the hidden objects and the coins must stay as the ending left them, whether
// the video was rewarded or closed.
TEST_P(ReviveAfterTheLevelEnded, ChangesNothingAndPaysNothing) {
    const LateVideoCase& c = GetParam();
    engine.prefs().setInt(MySaveKeys::coins, 100);
    if (c.robotDied) {
        // Zero health pauses the game but leaves the offer open, so the revive control can still
        // be pressed after the robot has died.
        hud->UpdateHealthBar(0);
        ASSERT_TRUE(hud->gamePaused());
        ASSERT_TRUE(shown(revive)) << "the offer is still on screen during the death scene";
    }
    levelEnd->WatchVideoClicked();
    ASSERT_EQ(storedInt(GpUiManager::kReviveKey), 1);
    if (c.robotDied)
        runFor(4); // the death scene
    if (c.completed)
        hud->ShowLevelCompleteDialogue();
    else
        hud->ShowLevelFailDialogue();
    engine.step();
    engine::GameObject* endDialog = c.completed ? levelComplete : levelFail;
    ASSERT_TRUE(shown(endDialog));
    // Read after the end dialog is up, so that coins changed by the ending itself are part of the
    // baseline and a later difference can come from the video alone.
    const int coinsAtEnd = storedInt(MySaveKeys::coins);

    ASSERT_TRUE(c.rewarded ? mediation().completeRewardedVideo()
                           : mediation().closeRewardedVideo());
    EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 0);
    EXPECT_TRUE(shown(endDialog));
    EXPECT_FLOAT_EQ(timer->fillAmount(), 0.0f) << "no time given back";
    EXPECT_TRUE(hud->gamePaused());
    EXPECT_FALSE(shown(enemies[0])) << "the hidden objects stay hidden";
    EXPECT_EQ(storedInt(MySaveKeys::coins), coinsAtEnd);

    // Long enough for a whole new offer of 5 s to open and expire, which would show as a second
    // fail sound or a changed end flag.
    runFor(10);
    EXPECT_FALSE(shown(revive)) << "no new offer";
    EXPECT_TRUE(shown(endDialog));
    EXPECT_EQ(GameConstants::levelFailed, !c.completed);
    EXPECT_EQ(GameConstants::levelComplete, c.completed);
    EXPECT_EQ(plays(&SoundManager::levelFail), c.completed ? 0 : 1);
    if (!c.completed) {
        EXPECT_TRUE(shown(reasons[c.robotDied ? 1 : 0])) << "the fail stands with its reason";
        // The fail dialog keeps time almost stopped. A late reward that resumed the level would
        // put the scale back to 1.
        EXPECT_DOUBLE_EQ(engine.time().scale, 0.00001);
    }
}

INSTANTIATE_TEST_SUITE_P(Video, ReviveAfterTheLevelEnded,
                         ::testing::Values(
                             // name, robot died, completed, rewarded
                             LateVideoCase{"RobotDiedThenFailed", true, false, true},
                             LateVideoCase{"RobotDiedThenFailedVideoClosed", true, false, false},
                             LateVideoCase{"FailVolume", false, false, true},
                             LateVideoCase{"FailVolumeVideoClosed", false, false, false},
                             LateVideoCase{"Completed", false, true, true},
                             LateVideoCase{"CompletedVideoClosed", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LostVideoCase {
    const char* name;
    bool available;
};

std::ostream& operator<<(std::ostream& out, const LostVideoCase& c) {
    return out << c.name;
}

class ReviveLost : public Revive, public ::testing::WithParamInterface<LostVideoCase> {};

// Covers two ways to get no reward. With no video available the press ends at once with a toast;
// with a video closed early the ring first stands still for 2 s. In both the revive flag returns
// to 0 and the offer goes on from where it was, without a fresh countdown.
TEST_P(ReviveLost, OfferContinuesToItsExpiry) {
    const LostVideoCase& c = GetParam();
    mediation().setRewardedVideoAvailable(c.available);
    levelEnd->WatchVideoClicked();
    EXPECT_FALSE(shown(revive));
    if (c.available) {
        EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 1);
        runFor(2);
        EXPECT_FLOAT_EQ(reviveFiller->fillAmount(), ringAtClick);
        ASSERT_TRUE(mediation().closeRewardedVideo());
    } else {
        EXPECT_EQ(services.plugin().toasts(),
                  std::vector<std::string>{"No Video is Availble, Please Try Later."});
    }
    EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 0);

    // The offer comes back with the next frame, not inside the press or the close callback.
    engine.step();
    EXPECT_TRUE(shown(revive)) << "the offer is back";
    const double rest = runUntil([&] { return shown(levelFail); }, 5);
    // The ring covers the rest at 0.2 a second: (1.0 - 0.2) / 0.2 = 4 s. The 2 s spent in the
    // closed video do not count, and a restarted ring would need 5 s.
    EXPECT_NEAR(rest, (1.0 - ringAtClick) / 0.2, 0.05);
    EXPECT_FALSE(shown(revive));
    EXPECT_TRUE(GameConstants::levelFailed);
    EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 0);
}

INSTANTIATE_TEST_SUITE_P(Video, ReviveLost,
                         ::testing::Values(LostVideoCase{"Unavailable", false},
                                           LostVideoCase{"Closed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Next -----------------------------------------------------------------------------------

struct NextCase {
    const char* name;
    int level;
    // Written to GameConstants::isWatchVideoLevel before the press; NextClicked must clear it on
    // each of the routes tested.
    bool watchVideo;
    int nextLevel;
    bool direct; // loads "GamePlay" itself rather than raising OnNextPressed
    bool takeToSs;
    bool playLevel;
    bool takeToMm;
};

std::ostream& operator<<(std::ostream& out, const NextCase& c) {
    return out << c.name;
}

// Next pressed inside a frame, as the player presses it; the checks on the old scene run right
// after the press, before the load at the end of the frame replaces it.
class Next : public HudScene, public ::testing::WithParamInterface<NextCase> {
protected:
    Next() {
        // The replacement scene holds one object with a name of its own, so finding "Reloaded"
        // later proves that the load took place.
        scenes.scenes["GamePlay"] = [](engine::Scene& scene) { scene.createObject("Reloaded"); };
        engine.setSceneSource(&scenes);
    }
    fixtures::CodeSceneSource scenes;
};

// Two routes are checked. The direct one requests the scene load, pauses the selection music and
// hides the native ad. The other raises OnNextPressed, shows the robot and level selection and
// leaves music and ad alone. Both advance the level, restore time and bring back the pause button.
TEST_P(Next, AdvancesTheLevelAndRoutes) {
    const NextCase& c = GetParam();
    startRunning(c.level);
    hud->ShowLevelCompleteDialogue();
    // The completion dialog must have hidden the pause button first, or its return after the press
    // would prove nothing.
    ASSERT_FALSE(shown(pauseButton));
    GameConstants::isWatchVideoLevel = c.watchVideo;
    GameConstants::PlayLevel = false;
    GameConstants::TakeToSs = false;
    GameConstants::takeToMm = false;
    // Music, ad and slowed time are put in place so that both outcomes can be seen: the direct
    // route has to stop the first two, the other has to keep them.
    soundManager->SetSelectionScreenMusic(true);
    mediation().showNativeAd(2);
    engine.time().scale = 0.00001;
    Recorder<> next(LevelEndHandler::OnNextPressed);

    bool pressed = false;
    const auto hook = engine.addInputHook([&] {
        // Lets the press happen once even if the hook is called again; a second press would
        // advance the level twice and spoil the counts.
        if (std::exchange(pressed, true))
            return;
        levelEnd->NextClicked();
        EXPECT_EQ(engine.loadPending(), c.direct);
        EXPECT_EQ(next.count(), c.direct ? 0 : 1);
        EXPECT_TRUE(shown(pauseButton)) << "the \"close\" objects come back";
        EXPECT_FALSE(shown(enemies[0])) << "the enemies do not";
        EXPECT_EQ(plays(&SoundManager::buttonClickSound), 1);
        EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);
        EXPECT_EQ(shown(robotSelection), !c.direct);
        EXPECT_EQ(shown(levelSelection), !c.direct);
        EXPECT_EQ(sound(&SoundManager::ss).isPaused(), c.direct);
        EXPECT_EQ(mediation().nativeAdVisible(2), !c.direct);
    });
    engine.step();
    // The hook holds references to locals of this test, so it must not outlive them.
    engine.removeInputHook(hook);
    // The checks inside the hook would be skipped without a failure if the hook had not run.
    ASSERT_TRUE(pressed);

    EXPECT_EQ(GameConstants::currentLevel, c.nextLevel);
    EXPECT_EQ(GameConstants::TakeToSs, c.takeToSs);
    EXPECT_EQ(GameConstants::PlayLevel, c.playLevel);
    EXPECT_EQ(GameConstants::takeToMm, c.takeToMm);
    EXPECT_FALSE(GameConstants::isWatchVideoLevel);
    EXPECT_EQ(engine.find("Reloaded") != nullptr, c.direct);
}

// Levels 0 and 1 go direct even when level 1 was opened by video, so the low level outweighs the
// video flag. Level 5 goes to selection with TakeToSs, level 11 stays at 11, and level 4 opened by
// video advances to 5 with takeToMm set and PlayLevel left false.
INSTANTIATE_TEST_SUITE_P(
    Levels, Next,
    ::testing::Values(
        // name, level, watch video, next level, direct, TakeToSs, PlayLevel, takeToMm
        NextCase{"Level0", 0, false, 1, true, false, true, false},
        NextCase{"Level1", 1, false, 2, true, false, true, false},
        NextCase{"Level1OpenedByVideo", 1, true, 2, true, false, true, false},
        NextCase{"Level5", 5, false, 6, false, true, true, false},
        NextCase{"LastSimpleStays", 11, false, 11, false, true, true, false},
        NextCase{"Level4OpenedByVideo", 4, true, 5, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Restart and Home -----------------------------------------------------------------------

TEST_F(HudScene, RestartAndHomeRaiseRestartAndOnlyRestartPlaysTheLevel) {
    // Both controls raise the same OnRestartPressed event, and PlayLevel is what tells the
    // listener's side which one was pressed.
    startRunning(3);
    Recorder<> restarts(LevelEndHandler::OnRestartPressed);
    Recorder<> next(LevelEndHandler::OnNextPressed);
    struct Case {
        const char* name;
        void (*control)(LevelEndHandler&);
        bool playLevel;
    };
    for (const Case& c : {Case{"Restart", [](LevelEndHandler& h) { h.RestartClicked(); }, true},
                          Case{"Home", [](LevelEndHandler& h) { h.HomeClicked(); }, false}}) {
        SCOPED_TRACE(c.name);
        // Reset for each case, because Restart leaves it true and Home would otherwise be judged
        // on that leftover value.
        GameConstants::PlayLevel = false;
        engine.time().scale = 0.00001;
        // Both cases share one scene, so clicks and events add up; each case is measured against
        // the counts just before its press.
        const int clicks = plays(&SoundManager::buttonClickSound);
        const int before = restarts.count();

        c.control(*levelEnd);
        EXPECT_EQ(restarts.count(), before + 1);
        EXPECT_EQ(GameConstants::PlayLevel, c.playLevel);
        EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);
        EXPECT_EQ(plays(&SoundManager::buttonClickSound), clicks + 1);
    }
    EXPECT_EQ(next.count(), 0);
    EXPECT_FALSE(engine.loadPending());
}

} // namespace
