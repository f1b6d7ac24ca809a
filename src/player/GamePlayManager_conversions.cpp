// The four conversions between the player's forms. Each hides the button that started it at
// once, shows the conversion model for `timeToTransform`, then the new body, and offers the way
// back only at its end.
#include "player/GamePlayManager.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "hud/GpUiManager.h"
#include "platform/flight/FlightController.h"
#include "platform/minimap/Minimap.h"

#include <glm/glm.hpp>

namespace {
// Added to y only. Robot to car and jet to car put the car this far above the model; car to jet
// lifts the model instead, and the jet then takes the model's place unchanged. A ground car at y 2
// so gives a model and a jet at y 12. The robot gets no lift.
constexpr float kRaise = 10.0f; // a new body appears this far above the conversion model

// A missing animator is skipped, so a conversion still runs its timed steps without the animation
// flag.
void setAnimatorBool(const engine::Ref<engine::Animator>& animator, const char* name, bool on) {
    if (auto* a = animator.get())
        a->setBool(name, on);
}

void play(const engine::Ref<engine::AudioSource>& source) {
    if (auto* s = source.get())
        s->play();
}
} // namespace

// Looks the controller up afresh on each call and counts a jet whose destruction has begun as
// gone, even if the reference still yields it. Null also comes back when the jet has no
// FlightController, so callers must check.
FlightController* GamePlayManager::jetFlight() const {
    auto* body = jet.get();
    return body && !body->isDestroying() ? body->getComponent<FlightController>() : nullptr;
}

// Without a live jet the speed is simply dropped, so the conversions and boost can call this
// unconditionally.
void GamePlayManager::setJetSpeed(float speed) {
    if (auto* flight = jetFlight())
        flight->speed = speed;
}

void GamePlayManager::setMinimapTarget(const GameObjectRef& body) {
    if (auto* m = minimap.get())
        m->SetTarget(body.get());
}

// --- Ground car -> robot -----------------------------------------------------------------------

void GamePlayManager::ConverToRobot() {
    // Hidden before anything else so that a second press cannot start another ActivateRobot while
    // the first one waits.
    engine::setActive(robotButton, false);
    if (auto* hud = gpUiManager.get())
        hud->DravoControlsHide();
    if (auto* model = transferRobo.get(); model && groundCar) {
        // Local values are copied here and again in ActivateRobot, so the places agree only where
        // the parents share one frame. ConvertToGroundcar copies world values instead.
        model->transform().localPosition = groundCar->transform().localPosition;
        model->transform().localRotation = groundCar->transform().localRotation;
        model->setActive(true);
    }
    play(robotConversionSound);
    // The parent is switched off and groundCar keeps its own active flag. The car's placement has
    // to be read into the model from groundCar, which is done above.
    engine::setActive(groundcarParent, false);
    startRoutine(ActivateRobot());
    setAnimatorBool(convertedRobocarAnimator, "IsReverse", true);
}

// With the default timeToTransform of 2 s, the robot stands at 2 s and the way back is offered at
// 7 s, since the second wait counts from the end of the first.
engine::Routine GamePlayManager::ActivateRobot() {
    co_await engine::wait(timeToTransform);
    // The robot is placed while still hidden, so it does not show at the spot where it was last
    // switched off.
    if (auto* body = myPlayer.get(); body && transferRobo) {
        body->transform().localPosition = transferRobo->transform().localPosition;
        body->transform().localRotation = transferRobo->transform().localRotation;
    }
    engine::setActive(transferRobo, false);
    engine::setActive(playerCam, true);
    engine::setActive(myPlayer, true);
    engine::setActive(dravoCamera, false);
    setMinimapTarget(myPlayer);
    if (auto* hud = gpUiManager.get())
        hud->RobotControlsActive();
    co_await engine::wait(5.0);
    engine::setActive(carButton, true);
    // Lowered when the model is already hidden and with no wait after the button appears, so the
    // next conversion starts with this flag down.
    setAnimatorBool(convertedRobocarAnimator, "IsReverse", false);
}

// --- Robot -> ground car -----------------------------------------------------------------------

void GamePlayManager::ConvertToGroundcar() {
    engine::setActive(carButton, false);
    if (auto* model = transferRobo.get(); model && myPlayer) {
        model->transform().setPosition(myPlayer->transform().position());
        model->transform().setRotation(myPlayer->transform().rotation());
    }
    if (auto* hud = gpUiManager.get())
        hud->RobotControlsHide();
    // Reaches the jet even though it takes no part in this conversion; nothing happens if there is
    // none.
    setJetSpeed(0.0f);
    engine::setActive(transferRobo, true);
    play(robotConversionSound);
    engine::setActive(playerCam, false);
    engine::setActive(myPlayer, false);
    startRoutine(ActivateCar());
    setAnimatorBool(convertedRobocarAnimator, "IsForward", true);
}

// By default the car appears at 2 s and robotButton at 7 s, the same timing as ActivateRobot.
engine::Routine GamePlayManager::ActivateCar() {
    co_await engine::wait(timeToTransform);
    if (auto* car = groundCar.get(); car && transferRobo) {
        // The lift is along the parent's y axis because these are local values: a model at local y
        // 3 puts the car at 13.
        car->transform().localPosition =
            transferRobo->transform().localPosition + glm::vec3(0.0f, kRaise, 0.0f);
        car->transform().localRotation = transferRobo->transform().localRotation;
    }
    engine::setActive(groundcarParent, true);
    engine::setActive(transferRobo, false);
    // Both switches are needed: ConverToRobot turns off the parent, while FlyingCarActive turns
    // off groundCar itself.
    engine::setActive(groundCar, true);
    engine::setActive(dravoCamera, true);
    setMinimapTarget(groundCar);
    if (auto* hud = gpUiManager.get())
        hud->DravoControlsActive();
    co_await engine::wait(5.0);
    engine::setActive(robotButton, true);
    setAnimatorBool(convertedRobocarAnimator, "IsForward", false);
}

// --- Ground car -> jet -------------------------------------------------------------------------

void GamePlayManager::FlyingCarActive() {
    engine::setActive(flyingcarActiveButton, false);
    if (auto* model = convertedcar.get(); model && groundCar) {
        model->transform().setPosition(groundCar->transform().position() +
                                       glm::vec3(0.0f, kRaise, 0.0f));
        model->transform().setEulerAngles(groundCar->transform().eulerAngles());
    }
    if (auto* hud = gpUiManager.get())
        hud->DravoControlsHide();
    // The jet is stopped before it is shown, so it does not set off with a speed left from an
    // earlier flight or boost.
    setJetSpeed(0.0f);
    play(boostSound);
    engine::setActive(convertedcar, true);
    // groundcarParent stays on here, which is why LandCar needs to bring back groundCar alone.
    engine::setActive(groundCar, false);
    startRoutine(ActivateJet());
    setAnimatorBool(convertedFlyingcarAnimator, "IsForward", true);
}

// By default the jet appears at 2 s, its controls at 3 s and the button back to the car at 4 s.
engine::Routine GamePlayManager::ActivateJet() {
    // The jet is placed before the wait, from the already lifted model, so a move of the model
    // during the conversion would not carry over to it.
    if (auto* body = jet.get(); body && convertedcar) {
        body->transform().setPosition(convertedcar->transform().position());
        body->transform().setEulerAngles(convertedcar->transform().eulerAngles());
    }
    engine::setActive(dravoCamera, false);
    co_await engine::wait(timeToTransform);
    engine::setActive(jetParent, true);
    engine::setActive(jetcam, true);
    engine::setActive(jet, true);
    setMinimapTarget(jet);
    engine::setActive(convertedcar, false);
    co_await engine::wait(1.0);
    if (auto* hud = gpUiManager.get())
        hud->JetControlsActive();
    co_await engine::wait(1.0);
    engine::setActive(flyingcarDeActiveButton, true);
    setAnimatorBool(convertedFlyingcarAnimator, "IsForward", false);
}

// --- Jet -> ground car -------------------------------------------------------------------------

void GamePlayManager::GroundCarActive() {
    engine::setActive(flyingcarDeActiveButton, false);
    if (auto* hud = gpUiManager.get())
        hud->JetControlsHide();
    setJetSpeed(0.0f);
    play(robotConversionSound);
    // The model takes the jet's exact place; the lift comes later, when LandCar places the car. A
    // jet at y 50 gives a model at 50 and a car at 60.
    if (auto* model = convertedcar.get(); model && jet) {
        model->transform().setPosition(jet->transform().position());
        model->transform().setRotation(jet->transform().rotation());
    }
    engine::setActive(convertedcar, true);
    engine::setActive(jet, false);
    startRoutine(LandCar());
    // LandCar lowers the flag under this same spelling, so the two strings must change together.
    setAnimatorBool(convertedFlyingcarAnimator, "IsRevesre", true);
}

// By default the car appears at 2 s, its controls at 3 s and the button to the jet at 6 s. The car
// is placed before the first wait, while it is still hidden.
engine::Routine GamePlayManager::LandCar() {
    if (auto* car = groundCar.get(); car && convertedcar) {
        car->transform().setPosition(convertedcar->transform().position() +
                                     glm::vec3(0.0f, kRaise, 0.0f));
        car->transform().setRotation(convertedcar->transform().rotation());
    }
    engine::setActive(jetcam, false);
    co_await engine::wait(timeToTransform);
    engine::setActive(flyingcarDeActiveButton, false);
    engine::setActive(convertedcar, false);
    engine::setActive(dravoCamera, true);
    engine::setActive(groundCar, true);
    setMinimapTarget(groundCar);
    co_await engine::wait(1.0);
    if (auto* hud = gpUiManager.get())
        hud->DravoControlsActive();
    co_await engine::wait(3.0);
    engine::setActive(flyingcarActiveButton, true);
    engine::setActive(flyingcarDeActiveButton, false);
    setAnimatorBool(convertedFlyingcarAnimator, "IsRevesre", false);
}
