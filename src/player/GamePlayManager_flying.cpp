// Flying requests, pick-up placement, boost, the robot's skins and colours and the landing
// effect.
#include "player/GamePlayManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "hud/GpUiManager.h"
#include "hud/ShakeCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/postfx/PostProcessStack.h"
#include "services/MediationCalls.h"
#include "state/GameConstants.h"

#include <glm/glm.hpp>

namespace {
constexpr float kBoostSpeed = 150.0f;
constexpr float kSpeedAfterBoost = 20.0f;
} // namespace

// --- Flying ------------------------------------------------------------------------------------

// The first report carries the state before the request takes effect; RobotFlyingStopped
// brings the settled one.
void GamePlayManager::OnFlyPressed() {
    auto* controller = playerController.get();
    if (!controller)
        return;
    // A true PlayerState is taken as flying, so one button serves both to take off and to land.
    if (controller->PlayerState())
        controller->StopFlying();
    else
        controller->StartFlying();
    SetFlying(controller->PlayerState());
}

// Reads the state back from the controller instead of assuming false, so the HUD shows what the
// controller holds at that moment.
void GamePlayManager::RobotFlyingStopped() {
    if (auto* controller = playerController.get())
        SetFlying(controller->PlayerState());
}

// Only passes the request on; the HUD learns of the change when RobotFlyingStopped or another
// report calls SetFlying.
void GamePlayManager::StopRobotFlying() {
    if (auto* controller = playerController.get())
        controller->StopFlying();
}

// Tells the HUD alone. It does not make the robot fly or land, which goes through the controller.
void GamePlayManager::SetFlying(bool value) {
    if (auto* hud = gpUiManager.get())
        hud->SetFlying(value);
}

void GamePlayManager::SetGamePaused(bool value) {
    if (auto* hud = gpUiManager.get())
        hud->SetGamePaused(value);
}

// --- Pick-up placement -------------------------------------------------------------------------

void GamePlayManager::OnPickingPosition() {
    // The HUD is told first and in every case, even when no point was announced and the robot does
    // not move.
    if (auto* hud = gpUiManager.get())
        hud->ManagePickUp();
    auto* point = pickingUpPosition.get();
    if (!point) {
        log().write("GamePlayManager: a pick-up point was reached but none was announced; "
                    "the robot stays where it is");
    } else if (auto* body = myPlayer.get()) {
        body->transform().setPosition(point->transform().position());
        body->transform().setRotation(point->transform().rotation());
    }
    // Reported on every path, so the HUD's flying state is refreshed whether or not the robot was
    // moved.
    if (auto* controller = playerController.get())
        SetFlying(controller->PlayerState());
}

// --- Boost -------------------------------------------------------------------------------------

void GamePlayManager::BoostActive() {
    // The camera and its effect stack are both optional; without them boost still gives particles,
    // sound and speed.
    if (auto* cam = jetcam.get())
        if (auto* stack = cam->getComponent<PostProcessStack>())
            stack->chromaticAberration = true;
    engine::setActive(boostParticles, true);
    if (auto* sound = boostSound.get())
        sound->play();
    // The speed is set outright, not added, so pressing boost twice still gives 150.
    setJetSpeed(kBoostSpeed);
}

// The jet leaves boost at its cruise value, not at the speed it had before.
void GamePlayManager::BoostDeActive() {
    engine::setActive(boostParticles, false);
    if (auto* cam = jetcam.get())
        if (auto* stack = cam->getComponent<PostProcessStack>())
            stack->chromaticAberration = false;
    setJetSpeed(kSpeedAfterBoost);
}

// --- Skins and colours -------------------------------------------------------------------------

// A robot number with no entry in a skin array leaves that skin as it is.
void GamePlayManager::SetTexture() {
    MediationCalls::hideNativeAd(kNativeAd);
    const int robot = GameConstants::currentRobot;
    const int level = GameConstants::currentLevel;
    // Yields a pointer into the skin list, or null when the index is outside it. The pointer is
    // used at once, before the list could change.
    auto entry = [](const std::vector<std::string>& skins, int index) -> const std::string* {
        // The test is made on signed values: a negative robot number cast to an unsigned size
        // first would turn into a huge index.
        if (index < 0 || index >= static_cast<int>(skins.size()))
            return nullptr;
        return &skins[static_cast<std::size_t>(index)];
    };
    if (auto* hat = robotHat.get())
        if (const auto* skin = entry(robotHatTexture, robot))
            hat->mainTexture = *skin;
    // Robot 0 wears body entry 4 in levels 0 to 2 and entry 0 from level 3 on. The hat ignores
    // this and goes by robot number. With only four body entries, index 4 finds nothing and the
    // body keeps its texture.
    const bool earlySkin = robot == 0 && level >= 0 && level <= 2;
    if (auto* body = robotBody.get())
        if (const auto* skin = entry(robotBodyTexture, earlySkin ? 4 : robot))
            body->mainTexture = *skin;
}

void GamePlayManager::SetCarMaterial() {
    const int robot = GameConstants::currentRobot;
    const int level = GameConstants::currentLevel;
    // Left without a value here; `known` keeps it from being read when the robot number matches no
    // case.
    glm::vec4 colour;
    bool known = true;
    switch (robot) {
    case 0:
        // Byte values are scaled to the 0 to 1 range, so 235 becomes about 0.92 and 4 about 0.016.
        colour = level >= 0 && level <= 2 ? glm::vec4(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f)
                                          : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        break;
    case 1:
        colour = {1.0f, 0.0f, 1.0f, 1.0f};
        break;
    case 2:
        colour = {0.0f, 1.0f, 0.0f, 1.0f};
        break;
    case 3:
        colour = {0.0f, 0.0f, 1.0f, 1.0f};
        break;
    default:
        known = false;
    }
    // An unknown robot number leaves both materials with the colour they had, and either material
    // may be missing without affecting the other.
    if (known) {
        if (auto* car = carMaterial.get())
            car->color = colour;
        if (auto* wings = wigsMaterial.get())
            wings->color = colour;
    }
    // Runs for unknown robots too, as it stands outside the colour check.
    MediationCalls::hideNativeAd(kNativeAd);
}

// --- Landing effect ----------------------------------------------------------------------------

void GamePlayManager::OnLandingEffect() {
    startRoutine(landingEffect());
}

// The dust shows for half a second, with or without a camera to shake.
engine::Routine GamePlayManager::landingEffect() {
    engine::setActive(dustParticles, true);
    if (auto* shake = camObj.get()) {
        // Set before DoShake so that the strength is in place when the shake starts.
        shake->shakeIntensity = 0.2f;
        shake->DoShake();
    }
    co_await engine::wait(0.5);
    engine::setActive(dustParticles, false);
}
