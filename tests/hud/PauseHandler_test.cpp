/*
 * Pauses a running level and leaves the pause dialog by Resume, Restart or Home. Pausing hides the
 * active enemies and the pause button, remembers them in two lists on the HUD, nearly stops time
 * and swaps the normal banner for a big one. Each control restores time and the remembered
 * objects; Resume alone also closes the dialog and swaps the banners back.
 */
#include "hud/PauseHandler.h"

#include "hud/HudScene.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using hudtest::HudScene;
using hudtest::Recorder;

// A running level with the normal banner up, paused by the HUD's pause control.
class Paused : public HudScene {
protected:
    // Banner and warning beep are switched on before the pause, because the tests check that
    // pausing takes them away.
    void SetUp() override {
        startRunning(3);
        AdsUtility::showBanner();
        GameConstants::isShowingWarning = true;
        soundManager->PlayWarningBeepSound(true);
        hud->ShowPauseDialogue();
    }
};

TEST_F(Paused, AllButStopsTimeHidesTheSetsAndSwapsTheBanners) {
    EXPECT_DOUBLE_EQ(engine.time().scale, 0.00001);
    EXPECT_TRUE(hud->gamePaused());
    EXPECT_TRUE(shown(pauseDialogue));
    EXPECT_FALSE(shown(jetmap));
    EXPECT_FALSE(GameConstants::isShowingWarning);
    EXPECT_FALSE(sound(&SoundManager::warningBeep).isPlaying());
    EXPECT_TRUE(sound(&SoundManager::gp).isPlaying()) << "the music plays on";

    EXPECT_FALSE(shown(enemies[0]));
    EXPECT_FALSE(shown(enemies[1]));
    EXPECT_FALSE(shown(pauseButton));
    EXPECT_EQ(hud->gos.size(), 2u) << "only the enemies that were active";
    EXPECT_EQ(hud->gos1.size(), 1u);

    EXPECT_EQ(mediation().interstitials(), std::vector<int>{3});
    EXPECT_FALSE(mediation().bannerVisible());
    const auto views = network().views();
    ASSERT_EQ(views.size(), 1u);
    // 480 dpi is three pixels to the unit, so the screen measures 360 x 640. A banner 320 high is
    // centred at (640 - 320) / 2 = 160, and 222 + 120 = 342 keeps it inside the right edge.
    EXPECT_EQ(views[0]->x(), 222) << "on the right of a 1080 x 1920 screen at 480 dpi";
    EXPECT_EQ(views[0]->y(), 160);
    EXPECT_EQ(views[0]->width(), 120);
    EXPECT_EQ(views[0]->height(), 320);
    EXPECT_TRUE(seen("User_On_Pause_Screen"));

    // The timer is read again after ten seconds to show that the pause really holds it.
    const float time = timer->fillAmount();
    runFor(10);
    EXPECT_FLOAT_EQ(timer->fillAmount(), time);
}

struct PauseControlCase {
    const char* name;
    void (*control)(PauseHandler&);
    bool resumes;
    bool restarts;
    bool playLevel;
};

std::ostream& operator<<(std::ostream& out, const PauseControlCase& c) {
    return out << c.name;
}

class PauseControl : public Paused, public ::testing::WithParamInterface<PauseControlCase> {};

// Restart and Home leave the dialog, the hidden jetmap and the big banner as they are and raise
// OnRestartPressed; PlayLevel is true for Restart alone. Resume raises ShowGameControls with the
// dialog instead.
TEST_P(PauseControl, ReturnsTimeAndTheHiddenSets) {
    const PauseControlCase& c = GetParam();
    Recorder<engine::GameObject*> controls(PauseHandler::ShowGameControls);
    Recorder<> restarts(PauseHandler::OnRestartPressed);
    GameConstants::PlayLevel = false;

    c.control(*pause);
    EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);
    EXPECT_EQ(plays(&SoundManager::buttonClickSound), 1);
    EXPECT_TRUE(shown(enemies[0]));
    EXPECT_TRUE(shown(enemies[1]));
    // Restoring goes by the remembered list, so an enemy that was inactive before the pause must
    // not appear.
    EXPECT_FALSE(shown(enemies[2])) << "never hidden, so not shown";
    EXPECT_TRUE(shown(pauseButton));
    EXPECT_EQ(GameConstants::PlayLevel, c.playLevel);
    EXPECT_EQ(restarts.count(), c.restarts ? 1 : 0);

    ASSERT_EQ(controls.count(), c.resumes ? 1 : 0);
    if (c.resumes) {
        EXPECT_EQ(std::get<0>(controls.calls[0]), pauseDialogue);
    }
    EXPECT_EQ(shown(pauseDialogue), !c.resumes);
    EXPECT_EQ(shown(jetmap), c.resumes);
    EXPECT_EQ(mediation().bannerVisible(), c.resumes);
    EXPECT_EQ(network().views().empty(), c.resumes) << "the big banner goes on Resume";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PauseControl,
    ::testing::Values(
        // name, control, resumes, restarts, PlayLevel
        PauseControlCase{"Resume", [](PauseHandler& h) { h.ResumeClicked(); }, true, false, false},
        PauseControlCase{"Restart", [](PauseHandler& h) { h.RestartClicked(); }, false, true, true},
        PauseControlCase{"Home", [](PauseHandler& h) { h.HomeClicked(); }, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paused, ResumeThroughTheGameplayControllerRestartsTheMusicAndTheTimer) {
    hudtest::ControlsForwarder gameplay;
    hud->timeDecreaseAmount = 0.5f;
    const float time = timer->fillAmount();
    // The music plays on through the pause, so isPlaying could not reveal a restart; one more
    // recorded start does.
    const int musicStarts = plays(&SoundManager::gp);

    pause->ResumeClicked();
    EXPECT_FALSE(hud->gamePaused());
    EXPECT_EQ(plays(&SoundManager::gp), musicStarts + 1);
    // With 0.5 lost a second, one second after Resume the timer must be 0.5 below its paused
    // value.
    runFor(1);
    EXPECT_NEAR(timer->fillAmount(), time - 0.5f, 1e-3);
}

} // namespace
