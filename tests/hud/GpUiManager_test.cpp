/*
 * Runs the gameplay HUD frame by frame in a scene built in code and checks what it shows, plays,
 * stores and raises. A test typically sets rates and static flags, activates the HUD through
 * start() or startRunning(), acts on it, then reads the scene back after some game seconds.
 * start() leaves the HUD paused, while startRunning() also dismisses the objective, and the level
 * timer and stamina move only after that. Channels and GameConstants are static, so recorders
 * unsubscribe and the fixture restores the constants when a test ends.
 */
#include "hud/GpUiManager.h"

#include "hud/HudScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using hudtest::HudScene;
using hudtest::Recorder;

// --- Lifecycle ------------------------------------------------------------------------------

TEST_F(HudScene, ActivationClearsLevelEndFlagsAndTheReviveRequestAndLogsTheLevel) {
    EXPECT_STREQ(GpUiManager::kReviveKey, "revive") << "the stored name earlier saves use";
    // Both flags and the stored request start as the opposite of the expected result, so the
    // values read below must come from activation.
    GameConstants::levelComplete = true;
    GameConstants::levelFailed = true;
    engine.prefs().setInt(GpUiManager::kReviveKey, 1); // left open by the last load
    mediation().showNativeAd(2);

    // The index counts from 0 and the logged level from 1, so 4 is logged as 5. It has to be set
    // before activation, because the event is expected before any frame has run.
    GameConstants::currentLevel = 4;
    hudObject->setActive(true);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::levelFailed);
    EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 0);
    EXPECT_TRUE(seen("StartedLevelNo5"));
    EXPECT_EQ(hud->currentLevelNumber(), 4);
    EXPECT_EQ(GpUiManager::instance, nullptr) << "registered when it starts, not before";

    engine.step();
    EXPECT_EQ(GpUiManager::instance, hud);
    EXPECT_FALSE(mediation().nativeAdVisible(2));
}

TEST_F(HudScene, ControlCallbacksRaiseTheirOwnChannelOnly) {
    using Callback = void (*)(GpUiManager&);
    // Pairs a HUD method with the one channel it should raise. The lambdas capture nothing, so
    // they convert to plain function pointers.
    struct Case {
        const char* name;
        Callback callback;
        engine::Channel<>* channel;
    };
    const std::vector<Case> cases = {
        {"fly", [](GpUiManager& h) { h.flyButtonPressed(); }, &GpUiManager::OnFlyPressed},
        {"equip", [](GpUiManager& h) { h.equipWeaponButtonPressed(); },
         &GpUiManager::OnEquipWeaponPressed},
        {"rocket", [](GpUiManager& h) { h.rocketFireButtonPressed(); },
         &GpUiManager::OnRocketFirePressed},
        {"pickUp", [](GpUiManager& h) { h.pickUpButtonPressed(); }, &GpUiManager::OnPickUpPressed},
        {"robot", [](GpUiManager& h) { h.SwitchRobotModePressed(); },
         &GpUiManager::OnSwitchToRobotMode},
        {"jet", [](GpUiManager& h) { h.SwitchJetModePressed(); }, &GpUiManager::OnSwitchTojetMode},
        {"flyingCar", [](GpUiManager& h) { h.FlyingCarPressed(); }, &GpUiManager::OnFlyingCarMode},
        {"groundCar", [](GpUiManager& h) { h.GroundCarActivePressed(); },
         &GpUiManager::OnGroundCarMode},
        {"boost", [](GpUiManager& h) { h.JetBoostPressed(); }, &GpUiManager::OnBoost},
        {"boostOff", [](GpUiManager& h) { h.JetBoostDactive(); }, &GpUiManager::OnBoostDeactive},
    };
    start();
    // A Recorder cannot be copied or moved, since its channel holds its address. The unique_ptr
    // keeps that address fixed while the vector grows.
    std::vector<std::unique_ptr<Recorder<>>> recorders;
    for (const auto& c : cases)
        recorders.push_back(std::make_unique<Recorder<>>(*c.channel));
    // This channel carries a bool, so its type does not fit the table. It is watched separately to
    // show that none of the callbacks in the table raises it.
    Recorder<bool> fire(GpUiManager::OnFirePressed);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        cases[i].callback(*hud);
        // Counts add up over the loop. After the callback at i = 2, recorders 0 to 2 must read 1
        // and the rest 0, so a callback that raises another's channel, or its own twice, fails at
        // that step.
        for (std::size_t j = 0; j < cases.size(); ++j)
            EXPECT_EQ(recorders[j]->count(), j <= i ? 1 : 0) << cases[j].name;
    }
    EXPECT_EQ(fire.count(), 0);
    hud->fireButtonPressed(true);
    hud->fireButtonPressed(false);
    EXPECT_EQ(fire.calls, (std::vector<std::tuple<bool>>{{true}, {false}}));
}

TEST_F(HudScene, PickUpControlHidesItselfWithOrWithoutAHandler) {
    start();
    for (bool handled : {false, true}) {
        SCOPED_TRACE(handled ? "handled" : "no handler");
        // Shown again on each pass, because the pass before has hidden it.
        pickUp->setActive(true);
        std::unique_ptr<Recorder<>> handler;
        if (handled)
            handler = std::make_unique<Recorder<>>(GpUiManager::OnPickUpPressed);
        hud->pickUpButtonPressed();
        EXPECT_FALSE(shown(pickUp));
        if (handler) {
            EXPECT_EQ(handler->count(), 1);
        }
    }
}

// --- Level timer and revive offer ------------------------------------------------------------

TEST_F(HudScene, PausedFromConstructionUntilShowControls) {
    // At 0.5 a second the bar would be empty after the two paused seconds, so a full bar shows
    // that the pause holds. The single second after ShowControls then takes it from 1.0 to 0.5.
    hud->timeDecreaseAmount = 0.5f;
    // Half full leaves room to notice a drain as well as a refill.
    stamina->setFillAmount(0.5f);
    start();
    hud->SetFlying(true);
    runFor(2);
    EXPECT_TRUE(hud->gamePaused());
    EXPECT_FLOAT_EQ(timer->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(stamina->fillAmount(), 0.5f) << "flying drains nothing while paused";
    hud->SetFlying(false);
    runFor(1);
    EXPECT_FLOAT_EQ(stamina->fillAmount(), 0.5f) << "nor does it refill";

    objectiveDialogue->setActive(true);
    hud->ShowControls(objectiveDialogue);
    EXPECT_FALSE(shown(objectiveDialogue));
    EXPECT_TRUE(sound(&SoundManager::gp).isPlaying());
    runFor(1);
    EXPECT_NEAR(timer->fillAmount(), 0.5f, 1e-3);
    EXPECT_GT(stamina->fillAmount(), 0.5f);
}

TEST_F(HudScene, TimerRunsOutThenTheReviveOfferLastsFiveSecondsAndOpensTheFailDialog) {
    // Starts at 1, so the 0 read later shows that running out of time wrote it.
    GameConstants::reasonOfFailure = 1;
    startRunning();
    // A full bar at 0.01 a second takes 100 s, or 6000 frames. The limit of 101 leaves one second
    // of slack.
    const double runOut = runUntil([&] { return shown(revive); }, 101);
    EXPECT_NEAR(runOut, 100.0, 0.05) << "0.01 of the bar per second";
    EXPECT_EQ(timer->fillAmount(), 0.0f);
    EXPECT_EQ(GameConstants::reasonOfFailure, 0);
    EXPECT_FALSE(hud->gamePaused()) << "the HUD keeps running while the offer stands";

    runFor(2.5);
    EXPECT_NEAR(reviveFiller->fillAmount(), 0.5f, 0.01f);
    // runUntil counts from its own call, so the 2.5 s already spent are added back below. The
    // tolerance of 0.05 s is three frames.
    const double expiry = runUntil([&] { return shown(levelFail); }, 3);
    EXPECT_NEAR(2.5 + expiry, 5.0, 0.05);
    EXPECT_FALSE(shown(revive));
    EXPECT_EQ(reviveFiller->fillAmount(), 0.0f);
    EXPECT_EQ(storedInt(GpUiManager::kReviveKey), 0);
    EXPECT_TRUE(GameConstants::levelFailed);
    EXPECT_EQ(plays(&SoundManager::levelFail), 1);
    EXPECT_TRUE(seen("FailLevelNo4"));

    runFor(1);
    EXPECT_EQ(plays(&SoundManager::levelFail), 1) << "the offer ends once";
    EXPECT_FALSE(shown(revive));
}

TEST_F(HudScene, ContractLevelNeverDrainsTheTimerButRunsStamina) {
    // This rate would empty the bar in 2 s, so a full bar after ten seconds shows that the drain
    // is off and not merely slow.
    hud->timeDecreaseAmount = 0.5f;
    stamina->setFillAmount(0.5f);
    // Stamina refills at the scene's 0.1 a second, so it needs 5 s to get from 0.5 to full and has
    // settled at 1.0 when the ten seconds are over.
    startRunning(GameConstants::TotalLevels + 3);
    runFor(10);
    EXPECT_FLOAT_EQ(timer->fillAmount(), 1.0f);
    EXPECT_FALSE(shown(revive));
    EXPECT_FALSE(shown(levelFail));
    EXPECT_EQ(stamina->fillAmount(), 1.0f);
}

// --- Stamina --------------------------------------------------------------------------------

TEST_F(HudScene, StaminaRefillsAndSnapsToFullFromPointNineNine) {
    hud->staminaIncreaseAmount = 0.06f; // 0.001 a frame
    startRunning();
    struct Step {
        float before;
        float after;
    };
    // Below 0.99 a frame adds 0.001, so 0.9885 becomes 0.9895. From 0.99 the next frame gives 1.0
    // and not 0.991.
    for (const Step s :
         {Step{0.5f, 0.501f}, Step{0.9885f, 0.9895f}, Step{0.99f, 1.0f}, Step{0.995f, 1.0f}}) {
        SCOPED_TRACE(std::to_string(s.before));
        stamina->setFillAmount(s.before);
        engine.step();
        // The snapped value must be exact, while a bar that was added to gets a tolerance for
        // float rounding.
        if (s.after == 1.0f) {
            EXPECT_EQ(stamina->fillAmount(), 1.0f);
        } else {
            EXPECT_NEAR(stamina->fillAmount(), s.after, 1e-5);
        }
    }
}

TEST_F(HudScene, FlyingUntilEmptyStopsFlyingOnceThenRefills) {
    Recorder<> stops(GpUiManager::StopRobotFlying);
    hud->staminaDecreaseAmount = 1.0f;
    startRunning();
    hud->SetFlying(true);
    // Half a second is 30 frames, which at 1.0 a second takes half the bar.
    runFor(0.5);
    EXPECT_NEAR(stamina->fillAmount(), 0.5f, 1e-3);
    EXPECT_EQ(stops.count(), 0);

    const double empty = runUntil([&] { return stops.count() > 0; }, 1);
    EXPECT_NEAR(empty, 0.5, 0.05);
    EXPECT_FALSE(hud->flying());
    EXPECT_EQ(stamina->fillAmount(), 0.0f);
    // Sixty more frames would reveal a second raise. They also refill the bar from 0 to 0.1
    // without a call to SetFlying(false), since running empty has already ended the flight.
    runFor(1);
    EXPECT_EQ(stops.count(), 1);
    EXPECT_NEAR(stamina->fillAmount(), 0.1f, 1e-3);
}

// --- Health bar -----------------------------------------------------------------------------

struct HealthCase {
    const char* name;
    float health;
    // True dismisses the objective first. False leaves the HUD paused, where zero health does not
    // kill.
    bool running;
    // How often the same health is reported, to show whether the raise repeats.
    int calls;
    // The opposite of glowAfter where the glow should change, and equal to it where the call
    // should leave the glow alone.
    bool glowBefore;
    bool glowAfter;
    int warnings;
    int cancels;
    bool dies;
    float bar;
};

// GoogleTest prints the parameter with this in failure messages, where it would otherwise dump raw
// bytes.
std::ostream& operator<<(std::ostream& out, const HealthCase& c) {
    return out << c.name;
}

class HealthBar : public HudScene, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthBar, WarnsCancelsOrKills) {
    const HealthCase& c = GetParam();
    Recorder<> warnings(GpUiManager::ShowWarning);
    Recorder<> cancels(GpUiManager::CancelWarning);
    Recorder<> deaths(GpUiManager::OnRobotDied);
    if (c.running)
        startRunning();
    else
        start();
    GameConstants::reasonOfFailure = 0;
    // The flag and the beep are switched on by hand so that death can be seen to switch them off.
    // In the other cases they must stay on, even when CancelWarning is raised: with no listener
    // but the recorder, UpdateHealthBar leaves both as they are.
    GameConstants::isShowingWarning = true;
    soundManager->PlayWarningBeepSound(true);
    glow->setActive(c.glowBefore);

    for (int i = 0; i < c.calls; ++i)
        hud->UpdateHealthBar(c.health);

    EXPECT_EQ(shown(glow), c.glowAfter);
    EXPECT_EQ(warnings.count(), c.warnings);
    EXPECT_EQ(cancels.count(), c.cancels);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), c.bar);
    EXPECT_EQ(deaths.count(), c.dies ? 1 : 0);
    EXPECT_EQ(plays(&SoundManager::robotDeath), c.dies ? 1 : 0);
    EXPECT_EQ(GameConstants::reasonOfFailure, c.dies ? 1 : 0);
    EXPECT_EQ(soundManager->playerDied, c.dies);
    EXPECT_EQ(GameConstants::isShowingWarning, !c.dies);
    EXPECT_EQ(sound(&SoundManager::warningBeep).isPlaying(), !c.dies);
    EXPECT_EQ(shown(pickUp), !c.dies);
    // There is no opposite check for survivors, because the row that starts paused is alive with
    // gamePaused() already true.
    if (c.dies) {
        EXPECT_TRUE(hud->gamePaused());
        EXPECT_TRUE(sound(&SoundManager::gp).isPaused());
    }
}

// The rows pin the edges: 0.2 still warns and 0.21 cancels, and 0 does not kill while paused. The
// bar is clamped, so 1.5 shows as 1 and -5 as 0. The names become part of the test names, so they
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Health, HealthBar,
    ::testing::Values(
        // name, health, running, calls, glow before/after, warnings, cancels, dies, bar
        HealthCase{"WarningLevelWarnsEveryCall", 0.2f, true, 2, false, true, 2, 0, false, 0.2f},
        HealthCase{"AboveWarningCancelsEveryCall", 0.21f, true, 2, true, false, 0, 2, false, 0.21f},
        HealthCase{"AboveOneShowsAFullBar", 1.5f, true, 1, true, false, 0, 1, false, 1.0f},
        HealthCase{"ZeroWhilePausedOnlyWarns", 0.0f, false, 1, false, true, 1, 0, false, 0.0f},
        HealthCase{"BelowZeroWhileRunningKills", -5.0f, true, 1, true, true, 0, 0, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Rocket launcher overlay ----------------------------------------------------------------

class RocketOverlay : public HudScene {
protected:
    // HudScene builds everything in its constructor and has no SetUp of its own, so no base call
    // is needed. The launcher must begin enabled, or the first disabling call would count as no
    // change. If the assertion fails, the test body does not run.
    void SetUp() override {
        startRunning();
        ASSERT_TRUE(rocketButton->interactable());
    }
};

TEST_F(RocketOverlay, DisabledLauncherFillsTheOverlayOverElevenSecondsThenHidesIt) {
    hud->setRocketLauncherButton(false);
    EXPECT_FALSE(rocketButton->interactable());
    EXPECT_TRUE(shown(&overlay->gameObject()));
    EXPECT_EQ(overlay->fillAmount(), 0.0f);

    struct Sample {
        double at;
        float fill;
        bool visible;
    };
    // The bar stays empty for 2 s and then gains 0.1 each second: 0.1 at 2 s, 0.5 at 6 s, 1.0 at
    // 11 s. The overlay hides one second later, at 12 s. Samples lie three frames to either side
    // of a step, so a frame of drift does not matter.
    const std::vector<Sample> timeline = {
        {1.95, 0.0f, true},  {2.05, 0.1f, true},  {6.05, 0.5f, true},   {10.95, 0.9f, true},
        {11.05, 1.0f, true}, {11.95, 1.0f, true}, {12.05, 1.0f, false},
    };
    double now = 0;
    for (const auto& s : timeline) {
        SCOPED_TRACE("at " + std::to_string(s.at) + " s");
        // runFor takes a duration, so only the gap since the last sample is run.
        runFor(s.at - now);
        now = s.at;
        EXPECT_NEAR(overlay->fillAmount(), s.fill, 1e-5);
        EXPECT_EQ(shown(&overlay->gameObject()), s.visible);
    }
    EXPECT_EQ(overlay->fillAmount(), 1.0f);
    EXPECT_EQ(engine.routines().runningCount(hud), 0u) << "the chain ends when the bar is full";
}

TEST_F(RocketOverlay, SameStateAgainHidesTheOverlay) {
    hud->setRocketLauncherButton(false);
    hud->setRocketLauncherButton(false);
    EXPECT_FALSE(shown(&overlay->gameObject()));
    EXPECT_FALSE(rocketButton->interactable());
    // The fill-start routine was not started by name, so the no-change call leaves it running.
    runFor(2.05);
    // The image goes on filling while hidden, with its first step at 2 s as usual.
    EXPECT_NEAR(overlay->fillAmount(), 0.1f, 1e-5);
}

TEST_F(RocketOverlay, ReEnablingShowsTheOverlayEmptyAndStopsTheChain) {
    hud->setRocketLauncherButton(false);
    // Steps at 2, 3, 4 and 5 s make 0.4, and the next call falls between two steps.
    runFor(5.5);
    EXPECT_NEAR(overlay->fillAmount(), 0.4f, 1e-5);
    soundManager->playRocketSoundOnce = true;

    hud->setRocketLauncherButton(true);
    EXPECT_TRUE(rocketButton->interactable());
    EXPECT_TRUE(shown(&overlay->gameObject()));
    EXPECT_EQ(overlay->fillAmount(), 0.0f);
    EXPECT_FALSE(soundManager->playRocketSoundOnce);

    // A chain that survived or began again would have added to the bar within ten seconds, so a
    // steady 0 shows that none is running.
    runFor(10);
    EXPECT_EQ(overlay->fillAmount(), 0.0f);
    EXPECT_TRUE(shown(&overlay->gameObject()));
    EXPECT_EQ(engine.routines().runningCount(hud), 0u);
}

} // namespace
