// Lifecycle, the channel subscriptions, the conversion-button timer and the level, mission and
// dialog handlers of the gameplay controller.
#include "player/GamePlayManager.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "hud/GpUiManager.h"
#include "hud/LevelEndHandler.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "hud/ShakeCamera.h"
#include "levels/AccidentHandler.h"
#include "levels/AmbulanceHandler.h"
#include "levels/DropPerson.h"
#include "levels/FinalSpotHandler.h"
#include "levels/HiestHandler.h"
#include "levels/LevelHandler.h"
#include "levels/PersonHitHandler.h"
#include "levels/PickUpHandler.h"
#include "levels/RobotBattleHandler.h"
#include "levels/RoofTopFireHandler.h"
#include "levels/TriosLevelHandler.h"
#include "levels/TutorialHandler.h"
#include "levels/petrolPumpBlastHandler.h"
#include "platform/character/FollowCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/minimap/Minimap.h"
#include "platform/npc/NpcAttack.h"
#include "platform/npc/NpcDamage.h"
#include "player/HeroControllerExtension.h"
#include "player/HomingMissile_Launcher.h"
#include "player/LauncherMechanics_Handler.h"
#include "player/MiniGun_FireScript_Handler.h"
#include "services/CustomAnalytics.h"
#include "services/MediationCalls.h"
#include "state/GameConstants.h"

namespace {
constexpr int kNativeAd = 2;
} // namespace

ENGINE_COMPONENT(GamePlayManager);

void GamePlayManager::describe(engine::TypeBuilder<GamePlayManager>& t) {
    t.field("myPlayer", &GamePlayManager::myPlayer)
        .required()
        .field("playerCam", &GamePlayManager::playerCam)
        .required()
        .field("dustParticles", &GamePlayManager::dustParticles)
        .field("miniGunFireHandler", &GamePlayManager::miniGunFireHandler)
        .field("miniGunFireHandler2", &GamePlayManager::miniGunFireHandler2)
        .field("rocketLauncherHandler", &GamePlayManager::rocketLauncherHandler)
        .field("gpUiManager", &GamePlayManager::gpUiManager)
        .required()
        .field("levelHandler", &GamePlayManager::levelHandler)
        .required()
        .field("robotBodyTexture", &GamePlayManager::robotBodyTexture)
        .field("robotHatTexture", &GamePlayManager::robotHatTexture)
        .field("carMaterial", &GamePlayManager::carMaterial)
        .field("wigsMaterial", &GamePlayManager::wigsMaterial)
        .field("robotHat", &GamePlayManager::robotHat)
        .field("robotBody", &GamePlayManager::robotBody)
        .field("groundCar", &GamePlayManager::groundCar)
        .required()
        .field("convertedcar", &GamePlayManager::convertedcar)
        .required()
        .field("dravoCamera", &GamePlayManager::dravoCamera)
        .required()
        .field("jet", &GamePlayManager::jet)
        .required()
        .field("jetcam", &GamePlayManager::jetcam)
        .required()
        .field("transferRobo", &GamePlayManager::transferRobo)
        .required()
        .field("flyingcarActiveButton", &GamePlayManager::flyingcarActiveButton)
        .field("flyingcarDeActiveButton", &GamePlayManager::flyingcarDeActiveButton)
        .field("carButton", &GamePlayManager::carButton)
        .field("robotButton", &GamePlayManager::robotButton)
        .field("jetParent", &GamePlayManager::jetParent)
        .field("groundcarParent", &GamePlayManager::groundcarParent)
        .field("dummyEnv", &GamePlayManager::dummyEnv)
        .field("robotConversionSound", &GamePlayManager::robotConversionSound)
        .field("boostSound", &GamePlayManager::boostSound)
        .field("boostParticles", &GamePlayManager::boostParticles)
        .field("healthBarFiller", &GamePlayManager::healthBarFiller)
        .field("Gun", &GamePlayManager::Gun)
        .field("Gun1", &GamePlayManager::Gun1)
        .field("map", &GamePlayManager::map)
        .field("timeToTransform", &GamePlayManager::timeToTransform)
        .field("robotDeathScene", &GamePlayManager::robotDeathScene)
        .field("minimap", &GamePlayManager::minimap)
        .field("flyingConversionButtons", &GamePlayManager::flyingConversionButtons)
        .field("robocarConversionButtons", &GamePlayManager::robocarConversionButtons)
        .op("OnFireDown", &GamePlayManager::OnFireDown)
        .op("OnFireUp", &GamePlayManager::OnFireUp)
        .op("SetFlying", &GamePlayManager::SetFlying)
        .op("SetGamePaused", &GamePlayManager::SetGamePaused);
}

// --- Lifecycle ---------------------------------------------------------------------------------

void GamePlayManager::onCreate() {
    engine::setActive(dummyEnv, false);
    if (!instance)
        instance = this;
    if (auto* body = myPlayer.get()) {
        playerController = body->getComponent<ThirdPersonController>();
        playerControllerExtension = body->getComponent<HeroControllerExtension>();
        playerCamera = body->getComponent<FollowCamera>();
    }
    if (auto* cam = playerCam.get())
        camObj = cam->getComponent<ShakeCamera>();
    SetTexture();
    SetCarMaterial();
    MediationCalls::hideNativeAd(kNativeAd);
}

void GamePlayManager::onActivate() {
    CustomAnalytics::logDesignEvent("GamePlay_Scene_Start");
    subscribe();
}

void GamePlayManager::onDeactivate() {
    unsubscribe();
}

void GamePlayManager::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

// The conversion models' animators are their first children; a model without one is logged
// and its conversion runs without animation.
static engine::Animator* firstChildAnimator(engine::Log& log, engine::GameObject* model,
                                            const char* field) {
    if (!model)
        return nullptr;
    engine::GameObject* child = model->child(0);
    engine::Animator* animator = child ? child->getComponent<engine::Animator>() : nullptr;
    if (!animator)
        log.write("GamePlayManager: " + model->path() + " (" + field +
                  ") has no first child with an Animator");
    return animator;
}

void GamePlayManager::onStart() {
    MediationCalls::hideNativeAd(kNativeAd);
    if (auto* sound = SoundManager::instance)
        sound->SetGp(true);
    startRoutine(enemyBarRefresh(10.0f));
    convertedRobocarAnimator = firstChildAnimator(log(), transferRobo.get(), "transferRobo");
    convertedFlyingcarAnimator = firstChildAnimator(log(), convertedcar.get(), "convertedcar");
    engine::setActive(map, true);
    startRoutine(buttonTimer());
    if (auto* animator = convertedRobocarAnimator.get()) {
        animator->setBool("IsForward", false);
        animator->setBool("IsReverse", false);
    }
    MediationCalls::hideNativeAd(kNativeAd);
}

// --- Subscriptions, in the order of the channel table ------------------------------------------

void GamePlayManager::subscribe() {
    using G = GamePlayManager;
    LevelHandler::SetPickUpPosition.add(this, &G::SetPickUpPosition);
    LevelHandler::SetLevelType.add(this, &G::SetLevelType);
    LevelHandler::SetLevelObjectiveText.add(this, &G::SetLevelObjectiveText);
    LevelHandler::ShowWeaponary.add(this, &G::ShowWeaponary);
    LevelHandler::SetStartPosition.add(this, &G::SetStartPosition);
    LevelHandler::SetEnemiesToKill.add(this, &G::SetEnemiesToKill);
    RobotBattleHandler::SetEnemiesToKill.add(this, &G::SetEnemiesToKill);
    RobotBattleHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    GpUiManager::OnFlyPressed.add(this, &G::OnFlyPressed);
    GpUiManager::OnFirePressed.add(this, &G::OnFirePressed);
    GpUiManager::OnEquipWeaponPressed.add(this, &G::OnEquipWeaponPressed);
    GpUiManager::OnRocketFirePressed.add(this, &G::OnRocketFirePressed);
    GpUiManager::OnPickUpPressed.add(this, &G::OnPickUpPressed);
    GpUiManager::DisableJoyStick.add(this, &G::DisableJoyStick);
    GpUiManager::StopRobotFlying.add(this, &G::StopRobotFlying);
    GpUiManager::ShowWarning.add(this, &G::ShowWarning);
    GpUiManager::CancelWarning.add(this, &G::CancelWarning);
    GpUiManager::OnRobotDied.add(this, &G::OnRobotDied);
    LauncherMechanics_Handler::SetRocketButton.add(this, &G::SetRocketButton);
    HeroControllerExtension::NormalizedHealthLeft.add(this, &G::NormalizedHealthLeft);
    HeroControllerExtension::HasPickedUpPerson.add(this, &G::HasPickedUpPerson);
    HeroControllerExtension::OnLandingEffect.add(this, &G::OnLandingEffect);
    NpcAttack::ConsumePlayerHealth.add(this, &G::ConsumePlayerHealth);
    MiniGun_FireScript_Handler::GunBulletsFired.add(this, &G::GunBulletsFired);
    MiniGun_FireScript_Handler::SetYAxis.add(this, &G::SetYAxis);
    HomingMissile_Launcher::RocketFired.add(this, &G::RocketFired);
    ObjectiveDialogueHandler::ShowControls.add(this, &G::ShowControls);
    PickUpHandler::OnPickingPosition.add(this, &G::OnPickingPosition);
    AccidentHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    HiestHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    petrolPumpBlastHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    PersonHitHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    AmbulanceHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    RoofTopFireHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    TriosLevelHandler::ShowLevelObjective.add(this, &G::ShowLevelObjective);
    FinalSpotHandler::LevelCompleteHandler.add(this, &G::LevelCompleteHandler);
    NpcDamage::EnemyKilled.add(this, &G::EnemyKilled);
    LevelEndHandler::OnNextPressed.add(this, &G::OnNextPressed);
    LevelEndHandler::OnRestartPressed.add(this, &G::OnRestartPressed);
    ThirdPersonController::RobotFlyingStopped.add(this, &G::RobotFlyingStopped);
    PauseHandler::ShowGameControls.add(this, &G::ShowControls);
    PauseHandler::OnRestartPressed.add(this, &G::OnRestartPressed);
    TutorialHandler::LevelCompleteHandler.add(this, &G::TutuorialEnd);
    TutorialHandler::DisableJoyStick.add(this, &G::DisableJoyStick);
    TriosLevelHandler::SetPickUpPosition.add(this, &G::SetPickUpPosition);
    DropPerson::OnDropingPosition.add(this, &G::OnDropingPosition);
    GpUiManager::OnSwitchToRobotMode.add(this, &G::ConverToRobot);
    GpUiManager::OnSwitchTojetMode.add(this, &G::ConvertToGroundcar);
    GpUiManager::OnFlyingCarMode.add(this, &G::FlyingCarActive);
    GpUiManager::OnGroundCarMode.add(this, &G::GroundCarActive);
    GpUiManager::OnBoost.add(this, &G::BoostActive);
    GpUiManager::OnBoostDeactive.add(this, &G::BoostDeActive);
}

void GamePlayManager::unsubscribe() {
    using G = GamePlayManager;
    LevelHandler::SetPickUpPosition.remove(this, &G::SetPickUpPosition);
    LevelHandler::SetLevelType.remove(this, &G::SetLevelType);
    LevelHandler::SetLevelObjectiveText.remove(this, &G::SetLevelObjectiveText);
    LevelHandler::ShowWeaponary.remove(this, &G::ShowWeaponary);
    LevelHandler::SetStartPosition.remove(this, &G::SetStartPosition);
    LevelHandler::SetEnemiesToKill.remove(this, &G::SetEnemiesToKill);
    RobotBattleHandler::SetEnemiesToKill.remove(this, &G::SetEnemiesToKill);
    RobotBattleHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    GpUiManager::OnFlyPressed.remove(this, &G::OnFlyPressed);
    GpUiManager::OnFirePressed.remove(this, &G::OnFirePressed);
    GpUiManager::OnEquipWeaponPressed.remove(this, &G::OnEquipWeaponPressed);
    GpUiManager::OnRocketFirePressed.remove(this, &G::OnRocketFirePressed);
    GpUiManager::OnPickUpPressed.remove(this, &G::OnPickUpPressed);
    GpUiManager::DisableJoyStick.remove(this, &G::DisableJoyStick);
    GpUiManager::StopRobotFlying.remove(this, &G::StopRobotFlying);
    GpUiManager::ShowWarning.remove(this, &G::ShowWarning);
    GpUiManager::CancelWarning.remove(this, &G::CancelWarning);
    GpUiManager::OnRobotDied.remove(this, &G::OnRobotDied);
    LauncherMechanics_Handler::SetRocketButton.remove(this, &G::SetRocketButton);
    HeroControllerExtension::NormalizedHealthLeft.remove(this, &G::NormalizedHealthLeft);
    HeroControllerExtension::HasPickedUpPerson.remove(this, &G::HasPickedUpPerson);
    HeroControllerExtension::OnLandingEffect.remove(this, &G::OnLandingEffect);
    NpcAttack::ConsumePlayerHealth.remove(this, &G::ConsumePlayerHealth);
    MiniGun_FireScript_Handler::GunBulletsFired.remove(this, &G::GunBulletsFired);
    MiniGun_FireScript_Handler::SetYAxis.remove(this, &G::SetYAxis);
    HomingMissile_Launcher::RocketFired.remove(this, &G::RocketFired);
    ObjectiveDialogueHandler::ShowControls.remove(this, &G::ShowControls);
    PickUpHandler::OnPickingPosition.remove(this, &G::OnPickingPosition);
    AccidentHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    HiestHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    petrolPumpBlastHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    PersonHitHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    AmbulanceHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    RoofTopFireHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    TriosLevelHandler::ShowLevelObjective.remove(this, &G::ShowLevelObjective);
    FinalSpotHandler::LevelCompleteHandler.remove(this, &G::LevelCompleteHandler);
    NpcDamage::EnemyKilled.remove(this, &G::EnemyKilled);
    LevelEndHandler::OnNextPressed.remove(this, &G::OnNextPressed);
    LevelEndHandler::OnRestartPressed.remove(this, &G::OnRestartPressed);
    ThirdPersonController::RobotFlyingStopped.remove(this, &G::RobotFlyingStopped);
    PauseHandler::ShowGameControls.remove(this, &G::ShowControls);
    PauseHandler::OnRestartPressed.remove(this, &G::OnRestartPressed);
    TutorialHandler::LevelCompleteHandler.remove(this, &G::TutuorialEnd);
    TutorialHandler::DisableJoyStick.remove(this, &G::DisableJoyStick);
    TriosLevelHandler::SetPickUpPosition.remove(this, &G::SetPickUpPosition);
    DropPerson::OnDropingPosition.remove(this, &G::OnDropingPosition);
    GpUiManager::OnSwitchToRobotMode.remove(this, &G::ConverToRobot);
    GpUiManager::OnSwitchTojetMode.remove(this, &G::ConvertToGroundcar);
    GpUiManager::OnFlyingCarMode.remove(this, &G::FlyingCarActive);
    GpUiManager::OnGroundCarMode.remove(this, &G::GroundCarActive);
    GpUiManager::OnBoost.remove(this, &G::BoostActive);
    GpUiManager::OnBoostDeactive.remove(this, &G::BoostDeActive);
}

// --- Conversion-button timer -------------------------------------------------------------------

// Levels 0, 2, 4, 6 and 9 start in the ground car, the others in the robot.
engine::Routine GamePlayManager::buttonTimer() {
    co_await engine::wait(12.0);
    const int level = GameConstants::currentLevel;
    auto* hud = gpUiManager.get();
    if (level == 2 || level == 4 || level == 6 || level == 9) {
        engine::setActive(flyingConversionButtons, true);
        engine::setActive(playerCam, false);
        if (hud)
            hud->DravoControlsActive();
    } else if (level == 0) {
        engine::setActive(playerCam, false);
        if (hud)
            hud->DravoControlsActive();
    } else {
        engine::setActive(playerCam, true);
        engine::setActive(robocarConversionButtons, true);
    }
}

// --- Level start, missions and dialogs ---------------------------------------------------------

void GamePlayManager::SetPickUpPosition(engine::GameObject* pickPoint) {
    pickingUpPosition = pickPoint;
}

void GamePlayManager::SetLevelType(int type) {
    currentLevelType = type;
    if (auto* hud = gpUiManager.get())
        hud->SetLevelType(type);
}

void GamePlayManager::SetLevelObjectiveText(std::string text) {
    if (auto* hud = gpUiManager.get())
        hud->ShowObjectiveDialogue(std::move(text));
}

void GamePlayManager::ShowWeaponary() {
    if (auto* extension = playerControllerExtension.get())
        extension->ShowWeaponary();
}

void GamePlayManager::SetStartPosition(engine::GameObject* startPoint) {
    auto* body = myPlayer.get();
    if (!body || !startPoint)
        return;
    body->transform().setPosition(startPoint->transform().position());
    body->transform().setRotation(startPoint->transform().rotation());
}

void GamePlayManager::ShowLevelObjective() {
    if (auto* level = levelHandler.get())
        level->SetObjectiveText();
}

void GamePlayManager::ShowControls(engine::GameObject* dialogueReference) {
    if (auto* hud = gpUiManager.get())
        hud->ShowControls(dialogueReference);
}

void GamePlayManager::OnPickUpPressed() {
    if (auto* controller = playerController.get())
        controller->PickUpPerson();
}

void GamePlayManager::DisableJoyStick() {
    if (auto* controller = playerController.get()) {
        controller->h = 0.0f;
        controller->v = 0.0f;
    }
}

void GamePlayManager::HasPickedUpPerson() {
    if (auto* hud = gpUiManager.get())
        hud->HasPickedUp();
}

void GamePlayManager::OnNextPressed() {
    if (auto* hud = gpUiManager.get())
        hud->ShowLoading();
    engine().loadScene("GamePlay");
}

void GamePlayManager::OnRestartPressed() {
    if (auto* hud = gpUiManager.get())
        hud->ShowLoading();
    engine().loadScene("GamePlay");
}
