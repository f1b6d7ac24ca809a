#include "window/ui/Overlays.h"

#include "engine/Engine.h"
#include "platform/Services.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInNativePlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Panel = window::Overlays::Panel;

// Rectangles are (x, y, width, height), so z and w are sizes and not a far corner: {100, 50, 600,
// 100} has its middle at (400, 100).
glm::vec2 middle(glm::vec4 rect) {
    return {rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
}

platform::Settings settings() {
    platform::Settings settings;
    settings.nativePluginClass = "com.ironshift.Utility";
    return settings;
}

// Members are built in the order they are declared and lean on the ones above: services take the
// engine, ads and plugin are references into services, and overlays take both. Moving one up would
// use something not yet built.
class OverlaysTest : public ::testing::Test {
protected:
    engine::Engine engine;
    platform::Services services{engine, settings(), ":memory:"};
    platform::StandInAdMediation& ads = services.mediation();
    platform::StandInNativePlugin& plugin = services.plugin();
    // Read back from the services, so calls into the plugin name the same class the services were
    // set up with.
    std::string pluginClass = services.settings().nativePluginClass;
    window::Overlays overlays{ads, plugin};
    std::vector<std::string> actions;

    OverlaysTest() {
        overlays.onAction = [this](const std::string& line) { actions.push_back(line); };
    }
    // Frames as the window runs them: the overlays see the stand-ins before the game's input.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The hook is added for one step and removed again, so each step advances the overlays
            // once. Left in place, hooks would pile up and the second step would advance them
            // twice.
            const auto hook = engine.addInputHook([this] { overlays.update(1.0 / 60.0); });
            engine.step(1.0 / 60.0);
            engine.removeInputHook(hook);
        }
    }
    // Expects both halves of the touch to be swallowed, so it fits only while a modal panel is up.
    // It does not check that a control reacted.
    void tap(glm::vec2 point) {
        EXPECT_TRUE(overlays.pointerDown(point));
        EXPECT_TRUE(overlays.pointerUp(point));
    }
    void requestExit() { plugin.callStatic(pluginClass, "showExitDialog", {}); }
    void playRewarded() {
        ads.setRewardedVideoAvailable(true);
        ads.showRewardedVideo(0);
    }
};

TEST_F(OverlaysTest, NothingUpTakesNoInput) {
    frames(1);
    EXPECT_FALSE(overlays.modal());
    EXPECT_FALSE(overlays.pointerDown({960, 540}));
    EXPECT_FALSE(overlays.pointerUp({960, 540}));
    overlays.dismiss();
    EXPECT_FALSE(overlays.quitRequested());
}

// A free function because the lambdas in the table below become plain function pointers; they
// cannot capture, and so cannot reach the fixture's tap().
void tapOn(window::Overlays& overlays, glm::vec4 rect) {
    EXPECT_TRUE(overlays.pointerDown(middle(rect)));
    EXPECT_TRUE(overlays.pointerUp(middle(rect)));
}

TEST_F(OverlaysTest, ExitDialogAnswers) {
    struct Case {
        const char* name;
        void (*answer)(window::Overlays&);
        bool quits;
    };
    const Case cases[] = {
        {"Yes", [](window::Overlays& o) { tapOn(o, window::Overlays::kExitYes); }, true},
        {"Enter", [](window::Overlays& o) { o.confirmExit(); }, true},
        {"No", [](window::Overlays& o) { tapOn(o, window::Overlays::kExitNo); }, false},
        {"Escape", [](window::Overlays& o) { o.dismiss(); }, false},
    };
    // The rounds share one plugin, so requests from earlier rounds already lie behind each new
    // dialog, which must still start closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window::Overlays dialog{ads, plugin};
        EXPECT_FALSE(dialog.modal());
        requestExit();
        // Built after the request, this one has nothing to show.
        window::Overlays late{ads, plugin};
        dialog.update(1.0 / 60.0);
        late.update(1.0 / 60.0);
        EXPECT_EQ(dialog.panel(), Panel::Exit);
        EXPECT_FALSE(late.modal());
        c.answer(dialog);
        EXPECT_FALSE(dialog.modal());
        // Closing and quitting are separate results: each answer closes the dialog, but just Yes
        // and Enter ask to quit.
        EXPECT_EQ(dialog.quitRequested(), c.quits);
        // Asked again, it comes back.
        requestExit();
        dialog.update(1.0 / 60.0);
        EXPECT_EQ(dialog.panel(), Panel::Exit);
    }
}

TEST_F(OverlaysTest, ExitControlActsOnlyWhenReleasedOverIt) {
    requestExit();
    frames(1);
    // Down on Yes, up on No: neither answers.
    EXPECT_TRUE(overlays.pointerDown(middle(window::Overlays::kExitYes)));
    EXPECT_TRUE(overlays.pointerUp(middle(window::Overlays::kExitNo)));
    EXPECT_EQ(overlays.panel(), Panel::Exit);
    // A touch elsewhere on the dialog is swallowed, not passed to the game.
    tap({100, 100});
    EXPECT_EQ(overlays.panel(), Panel::Exit);
    EXPECT_FALSE(overlays.quitRequested());
}

// Held upright the turn screen takes every pointer and key: the game and the panels under it
// get nothing until the screen is turned back, and then they are as they were.
TEST_F(OverlaysTest, TurnScreenSwallowsInputUntilTurnedBack) {
    overlays.setPortrait(true);
    frames(1);
    EXPECT_EQ(overlays.panel(), Panel::TurnDevice);
    tap({960, 540}); // taken, not passed to the game
    requestExit();
    frames(1);
    EXPECT_EQ(overlays.panel(), Panel::TurnDevice);
    tapOn(overlays, window::Overlays::kExitYes); // the dialog under it cannot be answered
    overlays.confirmExit();                      // the exit dialog is the one that confirms
    overlays.dismiss();
    EXPECT_FALSE(overlays.quitRequested());
    overlays.setPortrait(false);
    EXPECT_EQ(overlays.panel(), Panel::Exit);
    tapOn(overlays, window::Overlays::kExitNo);
    EXPECT_FALSE(overlays.modal());
}

// A toast lasts 2.5 s, or 150 steps, from the update that first shows it. The first appears in
// update 1, is still up in update 150 and is gone in 151; the second appears in update 62 and is
// gone in 212.
TEST_F(OverlaysTest, ToastsShowForTheirTimeEach) {
    plugin.callStatic(pluginClass, "showToast", {"Press back again to exit"});
    frames(1);
    EXPECT_EQ(overlays.toasts(), std::vector<std::string>{"Press back again to exit"});
    EXPECT_FALSE(overlays.modal()); // a toast never blocks the game
    frames(60);
    plugin.callStatic(pluginClass, "showToast", {"Second"});
    frames(1);
    EXPECT_EQ(overlays.toasts(), (std::vector<std::string>{"Press back again to exit", "Second"}));
    frames(88); // the first has had 2.5 s less a frame
    EXPECT_EQ(overlays.toasts().size(), 2u);
    frames(1);
    EXPECT_EQ(overlays.toasts(), std::vector<std::string>{"Second"});
    frames(60); // the second has had 2.5 s less a frame
    EXPECT_EQ(overlays.toasts().size(), 1u);
    frames(1);
    EXPECT_TRUE(overlays.toasts().empty());
}

TEST_F(OverlaysTest, InterstitialCountsDownThenCloses) {
    ads.showInterstitial(1);
    ads.showInterstitial(2);
    frames(1);
    ASSERT_EQ(overlays.panel(), Panel::Interstitial);
    EXPECT_NEAR(*overlays.interstitialSecondsLeft(), window::Overlays::kInterstitialSeconds, 1e-9);
    frames(120);
    // Too early: neither Close nor Escape ends it.
    tap(middle(window::Overlays::kAdClose));
    overlays.dismiss();
    EXPECT_EQ(overlays.panel(), Panel::Interstitial);
    EXPECT_NEAR(*overlays.interstitialSecondsLeft(), 1.0, 1e-6);
    frames(60);
    EXPECT_NEAR(*overlays.interstitialSecondsLeft(), 0.0, 1e-9);
    tap(middle(window::Overlays::kAdClose));
    // The second one follows with its own countdown.
    ASSERT_EQ(overlays.panel(), Panel::Interstitial);
    EXPECT_NEAR(*overlays.interstitialSecondsLeft(), window::Overlays::kInterstitialSeconds, 1e-9);
    frames(180);
    overlays.dismiss();
    EXPECT_FALSE(overlays.modal());
    EXPECT_FALSE(overlays.interstitialSecondsLeft());
    // The stand-in is told, so the game it suspended goes on, and a recording replays both.
    EXPECT_TRUE(ads.interstitialsUp().empty());
    EXPECT_FALSE(ads.fullScreenAdUp());
    EXPECT_EQ(actions, (std::vector<std::string>{"ad close", "ad close"}));
}

// A script's `ad close` takes the panel down with the interstitial.
TEST_F(OverlaysTest, AnInterstitialClosedElsewhereLeavesTheScreen) {
    ads.showInterstitial(1);
    frames(1);
    ASSERT_EQ(overlays.panel(), Panel::Interstitial);
    ASSERT_TRUE(ads.closeFullScreenAd());
    frames(1);
    EXPECT_EQ(overlays.panel(), Panel::None);
    EXPECT_FALSE(overlays.interstitialSecondsLeft());
}

TEST_F(OverlaysTest, RewardedVideoCloseEndsItWithoutReward) {
    playRewarded();
    frames(1);
    EXPECT_EQ(overlays.panel(), Panel::RewardedVideo);
    tap({960, 540}); // the video itself takes no taps
    EXPECT_TRUE(ads.playingRewardedVideo());
    tap(middle(window::Overlays::kAdClose));
    // Close reaches the ad service at once; no further frame is run before this check.
    EXPECT_FALSE(ads.playingRewardedVideo());
    EXPECT_FALSE(overlays.modal());
    EXPECT_EQ(actions, std::vector<std::string>{"ad close"});
    EXPECT_TRUE(engine.log().contains("Rewarded video closed: placement 0"));
    EXPECT_FALSE(engine.log().contains("Rewarded video completed"));
}

TEST_F(OverlaysTest, RewardedVideoEscapeClosesAndWatchedToTheEndGoesByItself) {
    playRewarded();
    frames(1);
    overlays.dismiss();
    EXPECT_FALSE(ads.playingRewardedVideo());
    EXPECT_EQ(actions, std::vector<std::string>{"ad close"});

    actions.clear();
    playRewarded();
    frames(1);
    // Measured after the first frame, so the 30 steps that follow take exactly half a second off
    // this value.
    const double full = *ads.rewardedVideoSecondsLeft();
    frames(30);
    EXPECT_NEAR(*ads.rewardedVideoSecondsLeft(), full - 0.5, 1e-6);
    EXPECT_TRUE(overlays.modal());
    // The cast drops a fraction of a frame and the two extra steps make up for it. With 30 steps
    // already played, this runs past the end of the video.
    frames(static_cast<int>(full * 60) + 2);
    EXPECT_FALSE(ads.playingRewardedVideo());
    EXPECT_FALSE(overlays.modal());
    EXPECT_TRUE(actions.empty()); // the stand-in completed it, nobody closed it
}

// The video ends between press and release. The release still belongs to the overlays because the
// press did, but it must not act as Close, and it ends the hold.
TEST_F(OverlaysTest, PointerHeldWhenThePanelGoesIsStillSwallowed) {
    playRewarded();
    frames(1);
    EXPECT_TRUE(overlays.pointerDown(middle(window::Overlays::kAdClose)));
    ASSERT_TRUE(ads.completeRewardedVideo());
    EXPECT_TRUE(overlays.pointerUp(middle(window::Overlays::kAdClose)));
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(overlays.pointerUp({10, 10})); // nothing held any more
}

TEST_F(OverlaysTest, HelpTogglesWithoutCoveringTheGame) {
    overlays.setHelp({"W A S D: move", "Space: fire"});
    EXPECT_FALSE(overlays.helpShown());
    overlays.toggleHelp();
    EXPECT_TRUE(overlays.helpShown());
    EXPECT_FALSE(overlays.modal());
    overlays.toggleHelp();
    EXPECT_FALSE(overlays.helpShown());
}

} // namespace
