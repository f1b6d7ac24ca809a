/*
 * Runs the controls tutorial as a chain of timed coroutines that show numbered texts and switch
 * scene objects on and off. The opening and the end of the joystick part both go through a fade to
 * black, which puts the player back at the start and then calls the next stage. From there the
 * chain waits for outside calls: a fly click, the final point, and a second fly click that
 * completes the level. The isFlying flag tells the two clicks apart, and the final point brings
 * the button back between them.
 */
#include "levels/TutorialHandler.h"

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentCheck.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/input/JoystickControl.h"

#include <string>

namespace {
constexpr double kFadeHold = 0.5;
// The fades compare against limits just short of 1 and 0, because repeated float steps may miss
// the exact ends.
constexpr float kFadedIn = 0.9f;
constexpr float kFadedOut = 0.01f;
constexpr double kHintSeconds = 6.0;
constexpr double kBeforeComplete = 4.0;
constexpr double kBeforeLeaving = 1.0;
} // namespace

void TutorialHandler::onStart() {
    if (auto* sound = SoundManager::instance)
        sound->SetGp(true);
    startRoutine(Fade(&TutorialHandler::OpeningStage));
}

void TutorialHandler::JoyStickTutorial(bool check) {
    engine::setActive(tutorialHeading, check);
}

void TutorialHandler::ResetPosition() {
    // Both objects are needed: with either one gone the player stays where it is.
    engine::GameObject* player = myPlayer.get();
    engine::GameObject* start = StartPosition.get();
    if (!player || !start)
        return;
    player->transform().setPosition(start->transform().position());
    player->transform().setRotation(start->transform().rotation());
}

void TutorialHandler::JoyStickTutorialEnd() {
    engine::setActive(playerPoint, false);
    JoyStickTutorial(false);
    releaseJoystick();
    if (!DisableJoyStick.empty())
        DisableJoyStick.raise();
    // Fade calls its stage last, so the touch-pad texts appear only once the screen is clear
    // again.
    startRoutine(Fade(&TutorialHandler::startTouchPadStage));
}

void TutorialHandler::FinalPointReached() {
    engine::setActive(mapData, false);
    engine::setActive(secondPosition, false);
    JoyStickTutorial(false);
    releaseJoystick();
    if (!DisableJoyStick.empty())
        DisableJoyStick.raise();
    JoyStickTutorial(true);
    showText(6);
    // FlyStage hides this button, so it has to be shown again here for the click that ends the
    // tutorial.
    engine::setActive(FlyButton, true);
}

void TutorialHandler::FlyButtonClicked() {
    // The first click finds isFlying false and starts FlyStage, which sets it; a later click
    // starts CompletionStage. No stage sets the flag back.
    startRoutine(isFlying ? CompletionStage() : FlyStage());
}

void TutorialHandler::OpeningStage() {
    JoyStickTutorial(true);
}

// Fade takes a pointer to a member returning void, while TouchPadStage returns a Routine that must
// be started; this wrapper joins the two.
void TutorialHandler::startTouchPadStage() {
    startRoutine(TouchPadStage());
}

// Black fades in over the scene, the player is put back at the start, and black fades out;
// then the stage that follows.
engine::Routine TutorialHandler::Fade(void (TutorialHandler::*then)()) {
    showBlack(true);
    beginFade();
    co_await engine::wait(kFadeHold);
    // The loop tests temp, which setAlpha updates on each step. With fadeAmount 0.25 alpha goes
    // 0.25, 0.5, 0.75, 1.0 and stops after four steps; the way back also takes four. At a
    // fadeDelay of 0.05 s that is 0.4 s, plus three holds of 0.5 s: about 1.9 s in all.
    while (temp.a <= kFadedIn) {
        setAlpha(imageAlpha() + fadeAmount);
        co_await engine::wait(fadeDelay);
    }
    co_await engine::wait(kFadeHold);
    // The move happens between two holds at full black, so the player is not seen jumping.
    ResetPosition();
    co_await engine::wait(kFadeHold);
    while (temp.a >= kFadedOut) {
        setAlpha(imageAlpha() - fadeAmount);
        co_await engine::wait(fadeDelay);
    }
    showBlack(false);
    (this->*then)();
}

// Text 1 and the hints stand for 6 s; then text 2 replaces them and the fly button appears, which
// is the way on to FlyStage.
engine::Routine TutorialHandler::TouchPadStage() {
    JoyStickTutorial(true);
    showText(1);
    showTouchDetails(true);
    co_await engine::wait(kHintSeconds);
    showTouchDetails(false);
    showText(2);
    engine::setActive(FlyButton, true);
}

engine::Routine TutorialHandler::FlyStage() {
    engine::setActive(FlyButton, false);
    // Set before the first wait, so a click during the timed texts already counts as the second
    // one.
    isFlying = true;
    showText(3);
    // front() on an empty vector is undefined, hence the test, even though validate asks for at
    // least one hint.
    if (!touchDetails.empty())
        engine::setActive(touchDetails.front(), true);
    engine::setActive(pointerToFly, true);
    // Text 3 stands from 0 to 6 s, text 4 from 6 to 12 s, and text 5 comes with the map and the
    // second position.
    co_await engine::wait(kHintSeconds);
    showText(4);
    engine::setActive(pointerToFly, false);
    engine::setActive(joyStickButton, true);
    co_await engine::wait(kHintSeconds);
    showText(5);
    engine::setActive(mapData, true);
    engine::setActive(secondPosition, true);
}

engine::Routine TutorialHandler::CompletionStage() {
    // Hidden before the waits, so that another click cannot start a second completion while this
    // one runs.
    engine::setActive(FlyButton, false);
    JoyStickTutorial(false);
    co_await engine::wait(kBeforeComplete);
    if (!LevelCompleteHandler.empty())
        LevelCompleteHandler.raise();
    co_await engine::wait(kBeforeLeaving);
    // Comes 5 s after the stage began (4 + 1), so the level-complete listeners are called while
    // this object is still active.
    gameObject().setActive(false);
}

// An entry past the end leaves the old text standing: with 7 texts the last valid entry is 6.
void TutorialHandler::showText(std::size_t entry) {
    if (engine::Text* field = tutorialTextField.get(); field && entry < tutorialTexts.size())
        field->setText(tutorialTexts[entry]);
}

void TutorialHandler::showTouchDetails(bool show) {
    for (const auto& hint : touchDetails)
        engine::setActive(hint, show);
}

void TutorialHandler::releaseJoystick() {
    engine::GameObject* stick = joyStickButton.get();
    auto* control =
        stick ? stick->getComponentInChildren<platform::JoystickControl>(true) : nullptr;
    // A null control means either no stick object or no joystick on it. Both are only logged, and
    // the calling stage goes on.
    if (control)
        control->Release();
    else
        log().write(gameObject().path() + ": joyStickButton carries no joystick to release");
}

// A fade starts from `temp`'s colour (black unless the scene sets another), fully clear.
void TutorialHandler::beginFade() {
    // Clearing temp and the image together gives both the same starting point; the loops test one
    // and step from the other.
    temp.a = 0.0f;
    if (engine::Image* image = blackImage.get())
        image->color = temp;
}

// The steps work on the image's colour and keep a copy in `temp`; an image gone from the scene
// leaves `temp` to run the steps, so the stages still follow.
void TutorialHandler::setAlpha(float alpha) {
    engine::Image* image = blackImage.get();
    // Only alpha is replaced; the other channels come from the image while it exists, so a colour
    // changed on it during a fade is kept.
    glm::vec4 colour = image ? image->color : temp;
    colour.a = alpha;
    temp = colour;
    if (image)
        image->color = temp;
}

float TutorialHandler::imageAlpha() const {
    engine::Image* image = blackImage.get();
    return image ? image->color.a : temp.a;
}

void TutorialHandler::showBlack(bool show) {
    if (engine::Image* image = blackImage.get())
        image->gameObject().setActive(show);
}

void TutorialHandler::validate(const TutorialHandler& tutorial,
                               const engine::ComponentCheck& check) {
    // Stages index from 1, so entry 0 must exist though no stage shows it: 6 texts would end at
    // entry 5 and fail here.
    if (tutorial.tutorialTexts.size() < kTextsNeeded)
        check.fail("tutorialTexts", std::to_string(tutorial.tutorialTexts.size()) +
                                        " texts; the stages show entries up to 6, so " +
                                        std::to_string(kTextsNeeded) + " are needed");
    if (tutorial.touchDetails.empty())
        check.fail("touchDetails", "no touch-pad hints");
    if (const auto item = check.nullItem("touchDetails"))
        check.fail("touchDetails", "item " + std::to_string(*item) + " is null");
}

void TutorialHandler::describe(engine::TypeBuilder<TutorialHandler>& type) {
    // required() and positive() name no field and qualify the one just before them, so keep each
    // beside its field. A fadeAmount of 0 would leave alpha unchanged and the fade loops would
    // never end.
    type.field("tutorialTexts", &TutorialHandler::tutorialTexts)
        .field("joyStickButton", &TutorialHandler::joyStickButton)
        .required()
        .field("FlyButton", &TutorialHandler::FlyButton)
        .required()
        .field("touchDetails", &TutorialHandler::touchDetails)
        .field("tutorialTextField", &TutorialHandler::tutorialTextField)
        .required()
        .field("tutorialHeading", &TutorialHandler::tutorialHeading)
        .required()
        .field("StartPosition", &TutorialHandler::StartPosition)
        .required()
        .field("blackImage", &TutorialHandler::blackImage)
        .required()
        .field("fadeDelay", &TutorialHandler::fadeDelay)
        .field("fadeAmount", &TutorialHandler::fadeAmount)
        .positive()
        .field("myPlayer", &TutorialHandler::myPlayer)
        .required()
        .field("pointerToFly", &TutorialHandler::pointerToFly)
        .required()
        .field("playerPoint", &TutorialHandler::playerPoint)
        .required()
        .field("mapData", &TutorialHandler::mapData)
        .required()
        .field("secondPosition", &TutorialHandler::secondPosition)
        .required()
        .op("JoyStickTutorialEnd", &TutorialHandler::JoyStickTutorialEnd)
        .op("FinalPointReached", &TutorialHandler::FinalPointReached)
        .op("FlyButtonClicked", &TutorialHandler::FlyButtonClicked)
        .op("JoyStickTutorial", &TutorialHandler::JoyStickTutorial)
        .op("ResetPosition", &TutorialHandler::ResetPosition)
        .validate(&TutorialHandler::validate);
}

ENGINE_COMPONENT(TutorialHandler);
