// The game's additions to the character controller: flying requests, pick-up, normal mode.
#include "platform/character/ThirdPersonController.h"

#include "engine/Engine.h"
#include "platform/character/FlyEffects.h"
#include "platform/character/FollowCamera.h"

namespace {
constexpr double kPressTime = 0.1;
constexpr int kFlyingMinY = -50;
constexpr int kFlyingMaxY = 60;
constexpr int kGroundY = 5;
constexpr const char* kStartCheck = "StartCheck";
constexpr const char* kStopCheck = "StopCheck";
} // namespace

void ThirdPersonController::setFlyParticles(bool on) {
    if (auto* effects = getComponent<platform::FlyEffects>())
        effects->SetFlyParticles(on);
}

// A pending request of the other direction would keep pressing against this one: stop it and
// let go of the fly input it holds.
void ThirdPersonController::cancelRequest(const char* routineName) {
    stopRoutine(std::string(routineName));
    if (pressPending_) {
        doFly.withdrawPress();
        pressPending_ = false;
    }
}

void ThirdPersonController::StartFlying() {
    cancelRequest(kStopCheck);
    setFlyParticles(true);
    if (FollowCamera* camera = followCamera.get())
        camera->SetVerticalLimits(kFlyingMinY, kFlyingMaxY);
    if (PlayerState()) {
        if (!RobotFlyingStopped.empty())
            RobotFlyingStopped.raise();
        return;
    }
    if (!isActiveAndEnabled())
        return; // an inactive robot cannot take off; nothing would release the press
    doFly = !doFly;
    pressPending_ = true;
    startRoutine(kStartCheck, StartCheck());
}

engine::Routine ThirdPersonController::StartCheck() {
    co_await engine::wait(kPressTime);
    doFly = !doFly;
    pressPending_ = false;
    StartFlying();
}

void ThirdPersonController::StopFlying() {
    cancelRequest(kStartCheck);
    setFlyParticles(false);
    if (FollowCamera* camera = followCamera.get())
        camera->SetVerticalLimits(kGroundY, kGroundY);
    if (PlayerState() && isActiveAndEnabled()) {
        doFly = !doFly;
        pressPending_ = true;
        startRoutine(kStopCheck, StopCheck());
        return;
    }
    if (!RobotFlyingStopped.empty())
        RobotFlyingStopped.raise();
}

engine::Routine ThirdPersonController::StopCheck() {
    co_await engine::wait(kPressTime);
    doFly = !doFly;
    pressPending_ = false;
    StopFlying();
}

void ThirdPersonController::PickUpPerson() {
    if (animationSet_ != AnimationSet::Base)
        return;
    personInHand_ = !personInHand_;
    SetAnimatorBool("PickUp", true);
    if (isActiveAndEnabled())
        startRoutine("PickUpClip", PickUpClip());
}

// Stands in for the pick-up clip, which calls the robot's hooks at its keyed moment.
engine::Routine ThirdPersonController::PickUpClip() {
    co_await engine::wait(pickUpClipLength);
    onPickUpMoment.invoke();
}

void ThirdPersonController::GotoNormalMode() {
    StopFlying();
    personInHand_ = !personInHand_;
    SetAnimationSet(AnimationSet::Base);
}
