/*
 * Opens the objective dialog through the HUD and presses its OK control, checking the text, the
 * sound, the start of the level and the one-time tutorials. OK raises ShowControls with the dialog
 * object, and hiding the dialog and starting the timer are left to a listener, which one test
 * supplies with a ControlsForwarder. Whether a tutorial was already shown is kept in stored
 * preferences, which the parameterized test sets before the scene starts.
 */
#include "hud/ObjectiveDialogueHandler.h"

#include "hud/HudScene.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using hudtest::HudScene;
using hudtest::Recorder;

TEST_F(HudScene, ObjectiveDialogShowsTheTextAndPlaysItsSoundOnlyTheFirstTime) {
    start(3);
    hud->ShowObjectiveDialogue("Reach the hospital");
    EXPECT_TRUE(shown(objectiveDialogue));
    EXPECT_EQ(objective->objectiveText, "Reach the hospital");
    EXPECT_EQ(objectiveText->text, "Reach the hospital");
    // The opening sound is counted after a frame has run, while the text is already in place when
    // the call returns.
    engine.step();
    EXPECT_EQ(plays(&SoundManager::dialogueBox), 1);

    objective->OkButtonClicked();
    objectiveDialogue->setActive(false); // the gameplay controller's part, not attached here
    runFor(1);
    hud->ShowObjectiveDialogue("Now fly back");
    runFor(1);
    EXPECT_EQ(objectiveText->text, "Now fly back");
    EXPECT_EQ(plays(&SoundManager::dialogueBox), 1);
}

TEST_F(HudScene, ObjectiveOkStartsTheLevelThroughTheGameplayController) {
    // Stands in for the gameplay controller as the listener of ShowControls; with it alive, OK
    // also hides the dialog, ends the pause and starts the music.
    hudtest::ControlsForwarder gameplay;
    hud->timeDecreaseAmount = 0.5f;
    start(3);
    hud->ShowObjectiveDialogue("Destroy 5 robots");
    runFor(1);
    EXPECT_FLOAT_EQ(timer->fillAmount(), 1.0f) << "opening the dialog does not start the timer";

    objective->OkButtonClicked();
    EXPECT_FALSE(shown(objectiveDialogue));
    EXPECT_FALSE(hud->gamePaused());
    EXPECT_TRUE(sound(&SoundManager::gp).isPlaying());
    runFor(1);
    EXPECT_NEAR(timer->fillAmount(), 0.5f, 1e-3);

    hud->ShowObjectiveDialogue("Return to base");
    // At 0.5 a second the timer went from 1.0 to 0.5 in the first second; half a second more takes
    // it to 0.25. A dialog that paused the level would leave it at 0.5.
    runFor(0.5);
    EXPECT_NEAR(timer->fillAmount(), 0.25f, 1e-3) << "a re-opened dialog leaves the level running";
}

struct OkCase {
    const char* name;
    int level;
    // The two stored flags before OK: "okTutorial" belongs to level 0 and "okTutorial1" to level
    // 1, with 1 meaning already shown.
    int okTutorialBefore;
    int okTutorial1Before;
    bool showsTutorial;
    bool showsTutorial1;
};

std::ostream& operator<<(std::ostream& out, const OkCase& c) {
    return out << c.name;
}

class ObjectiveOk : public HudScene, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ObjectiveOk, ShowsTheControlsAndTheTutorialOfLevelZeroOrOneOnce) {
    const OkCase& c = GetParam();
    engine.prefs().setInt("okTutorial", c.okTutorialBefore);
    engine.prefs().setInt("okTutorial1", c.okTutorial1Before);
    Recorder<engine::GameObject*> controls(ObjectiveDialogueHandler::ShowControls);
    start(c.level);
    hud->ShowObjectiveDialogue("Objective");
    engine.step();
    engine.time().scale = 0.3;
    const int clicks = plays(&SoundManager::buttonClickSound);

    objective->OkButtonClicked();
    EXPECT_EQ(plays(&SoundManager::buttonClickSound), clicks + 1);
    EXPECT_DOUBLE_EQ(engine.time().scale, 1.0);
    // Stops the test here if the event was not raised, since the next line indexes the recorded
    // calls.
    ASSERT_EQ(controls.count(), 1);
    EXPECT_EQ(std::get<0>(controls.calls[0]), objectiveDialogue);
    for (auto* control : common)
        EXPECT_TRUE(shown(control)) << control->name();
    EXPECT_EQ(shown(tutorial), c.showsTutorial);
    EXPECT_EQ(shown(tutorial1), c.showsTutorial1);
    // A flag is written only together with its tutorial; in the other cases it has to keep the
    // value it had before.
    EXPECT_EQ(storedInt("okTutorial"), c.showsTutorial ? 1 : c.okTutorialBefore);
    EXPECT_EQ(storedInt("okTutorial1"), c.showsTutorial1 ? 1 : c.okTutorial1Before);

    // Both are hidden by hand so that a second OK would have to show them again to be noticed.
    tutorial->setActive(false);
    tutorial1->setActive(false);
    objective->OkButtonClicked();
    EXPECT_FALSE(shown(tutorial)) << "once only";
    EXPECT_FALSE(shown(tutorial1)) << "once only";
}

INSTANTIATE_TEST_SUITE_P(Levels, ObjectiveOk,
                         ::testing::Values(OkCase{"Level0First", 0, 0, 0, true, false},
                                           OkCase{"Level0Again", 0, 1, 0, false, false},
                                           OkCase{"Level1First", 1, 0, 0, false, true},
                                           OkCase{"Level1Again", 1, 0, 1, false, false},
                                           OkCase{"Level2", 2, 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
