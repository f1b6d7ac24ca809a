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

ENGINE_COMPONENT(GamePlayManager);

// Each required() applies to the field named just before it. Fields without it may be left empty
// in the scene. The ops at the end expose methods by name, so renaming one means changing the
// scene data that binds it.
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
    // The first controller created becomes the shared instance, and a second one leaves it in
    // place.
    if (!instance)
        instance = this;
    // The same first-come rule holds for the flight hooks: a slot already filled is not taken
    // over.
    if (auto& services = engine().services(); !services.get<platform::FlightKitHooks>())
        services.set<platform::FlightKitHooks>(this);
    // Looks the player's components up once and keeps them for the handlers. One that the object
    // lacks stays null, which is why the handlers test them before each use.
    if (auto* body = myPlayer.get()) {
        playerController = body->getComponent<ThirdPersonController>();
        playerControllerExtension = body->getComponent<HeroControllerExtension>();
        playerCamera = body->getComponent<FollowCamera>();
    }
    if (auto* cam = playerCam.get())
        camObj = cam->getComponent<ShakeCamera>();
    SetTexture();
    SetCarMaterial();
    // Repeated at both ends of onStart, so an ad shown between creation and start is hidden as
    // well.
    MediationCalls::hideNativeAd(kNativeAd);
}

void GamePlayManager::onActivate() {
    CustomAnalytics::logDesignEvent("GamePlay_Scene_Start");
    // Handlers are attached only while the object is active. The channels of NpcAttack and
    // NpcDamage are static and outlive this object, so each subscribe must be matched by the
    // unsubscribe in onDeactivate, or they would go on calling it.
    subscribe();
}

void GamePlayManager::onDeactivate() {
    unsubscribe();
}

void GamePlayManager::onDestroy() {
    // Only the holder clears the pointer; destroying a surplus controller must not take the
    // instance away from the one in use.
    if (instance == this)
        instance = nullptr;
    engine().services().clear<platform::FlightKitHooks>(this);
}

// The conversion models' animators are their first children; a model without one is logged
// and its conversion runs without animation.
static engine::Animator* firstChildAnimator(engine::Log& log, engine::GameObject* model,
                                            const char* field) {
    // A reference left empty yields null without a log line; only a model that is there but lacks
    // the animator is reported.
    if (!model)
        return nullptr;
    engine::GameObject* child = model->child(0);
    engine::Animator* animator = child ? child->getComponent<engine::Animator>() : nullptr;
    if (!animator)
        log.write("GamePlayManager: " + model->path() + " (" + field +
                  ") has no first child with an Animator");
    // May be null after the log line, so callers have to test the result, as onStart does.
    return animator;
}

void GamePlayManager::onStart() {
    MediationCalls::hideNativeAd(kNativeAd);
    // The sound manager may be absent, and the scene then starts without telling it that gameplay
    // has begun.
    if (auto* sound = SoundManager::instance)
        sound->SetGp(true);
    startRoutine(enemyBarRefresh(10.0f));
    // The names cross over here: the robocar animator comes from `transferRobo`, the flying-car
    // one from `convertedcar`.
    convertedRobocarAnimator = firstChildAnimator(log(), transferRobo.get(), "transferRobo");
    convertedFlyingcarAnimator = firstChildAnimator(log(), convertedcar.get(), "convertedcar");
    engine::setActive(map, true);
    // Starts the timer's wait now, so the start controls are switched 12 seconds after this point.
    startRoutine(buttonTimer());
    // Clears both direction flags so that neither is still set before the first conversion asks
    // for one.
    if (auto* animator = convertedRobocarAnimator.get()) {
        animator->setBool("IsForward", false);
        animator->setBool("IsReverse", false);
    }
    MediationCalls::hideNativeAd(kNativeAd);
}

// --- Subscriptions, in the order of the channel table ------------------------------------------

// Calls `visit(channel, handler)` for each of the 52 subscriptions, in the order of the channel
// table; subscribing and unsubscribing walk the same list, so they cannot drift apart.
template <class Visit> void GamePlayManager::eachSubscription(Visit visit) {
    using G = GamePlayManager;
    // With subscribe's visitor this line amounts to LevelHandler::SetPickUpPosition.add(this,
    // &G::SetPickUpPosition). The handler's parameters must fit what the channel carries.
    visit(LevelHandler::SetPickUpPosition, &G::SetPickUpPosition);
    visit(LevelHandler::SetLevelType, &G::SetLevelType);
    visit(LevelHandler::SetLevelObjectiveText, &G::SetLevelObjectiveText);
    visit(LevelHandler::ShowWeaponary, &G::ShowWeaponary);
    visit(LevelHandler::SetStartPosition, &G::SetStartPosition);
    visit(LevelHandler::SetEnemiesToKill, &G::SetEnemiesToKill);
    // Shares its handler with the LevelHandler channel above, so the handler cannot tell which of
    // the two set the number.
    visit(RobotBattleHandler::SetEnemiesToKill, &G::SetEnemiesToKill);
    // One of eight mission channels bound to ShowLevelObjective. A new mission type that should
    // show its objective the same way needs its own line in this list.
    visit(RobotBattleHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(GpUiManager::OnFlyPressed, &G::OnFlyPressed);
    visit(GpUiManager::OnFirePressed, &G::OnFirePressed);
    visit(GpUiManager::OnEquipWeaponPressed, &G::OnEquipWeaponPressed);
    visit(GpUiManager::OnRocketFirePressed, &G::OnRocketFirePressed);
    visit(GpUiManager::OnPickUpPressed, &G::OnPickUpPressed);
    visit(GpUiManager::DisableJoyStick, &G::DisableJoyStick);
    visit(GpUiManager::StopRobotFlying, &G::StopRobotFlying);
    visit(GpUiManager::ShowWarning, &G::ShowWarning);
    visit(GpUiManager::CancelWarning, &G::CancelWarning);
    visit(GpUiManager::OnRobotDied, &G::OnRobotDied);
    visit(LauncherMechanics_Handler::SetRocketButton, &G::SetRocketButton);
    visit(HeroControllerExtension::NormalizedHealthLeft, &G::NormalizedHealthLeft);
    visit(HeroControllerExtension::HasPickedUpPerson, &G::HasPickedUpPerson);
    visit(HeroControllerExtension::OnLandingEffect, &G::OnLandingEffect);
    // Carries the damage drawn for a single hit as a float, so the handler is called once per hit
    // and not once per frame.
    visit(NpcAttack::ConsumePlayerHealth, &G::ConsumePlayerHealth);
    visit(MiniGun_FireScript_Handler::GunBulletsFired, &G::GunBulletsFired);
    visit(MiniGun_FireScript_Handler::SetYAxis, &G::SetYAxis);
    visit(HomingMissile_Launcher::RocketFired, &G::RocketFired);
    visit(ObjectiveDialogueHandler::ShowControls, &G::ShowControls);
    visit(PickUpHandler::OnPickingPosition, &G::OnPickingPosition);
    visit(AccidentHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(HiestHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(petrolPumpBlastHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(PersonHitHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(AmbulanceHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(RoofTopFireHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(TriosLevelHandler::ShowLevelObjective, &G::ShowLevelObjective);
    visit(FinalSpotHandler::LevelCompleteHandler, &G::LevelCompleteHandler);
    // Raised from NpcDamage::die after the body has been retagged "Untagged", so a handler that
    // searches by tag no longer finds the dead NPC. The body itself still exists at that moment.
    visit(NpcDamage::EnemyKilled, &G::EnemyKilled);
    visit(LevelEndHandler::OnNextPressed, &G::OnNextPressed);
    visit(LevelEndHandler::OnRestartPressed, &G::OnRestartPressed);
    visit(ThirdPersonController::RobotFlyingStopped, &G::RobotFlyingStopped);
    // The pause dialog's channel has another name but ends in the same handler as the objective
    // dialogue's ShowControls.
    visit(PauseHandler::ShowGameControls, &G::ShowControls);
    visit(PauseHandler::OnRestartPressed, &G::OnRestartPressed);
    // Unlike the FinalSpotHandler channel of the same name, this one goes to the tutorial's own
    // ending and not to LevelCompleteHandler.
    visit(TutorialHandler::LevelCompleteHandler, &G::TutuorialEnd);
    visit(TutorialHandler::DisableJoyStick, &G::DisableJoyStick);
    visit(TriosLevelHandler::SetPickUpPosition, &G::SetPickUpPosition);
    visit(DropPerson::OnDropingPosition, &G::OnDropingPosition);
    visit(GpUiManager::OnSwitchToRobotMode, &G::ConverToRobot);
    // The channel speaks of the jet while the handler converts to the ground car; go by the
    // binding when tracing this button.
    visit(GpUiManager::OnSwitchTojetMode, &G::ConvertToGroundcar);
    visit(GpUiManager::OnFlyingCarMode, &G::FlyingCarActive);
    visit(GpUiManager::OnGroundCarMode, &G::GroundCarActive);
    visit(GpUiManager::OnBoost, &G::BoostActive);
    visit(GpUiManager::OnBoostDeactive, &G::BoostDeActive);
}

void GamePlayManager::subscribe() {
    // The lambda is generic because the channels differ in type: some carry nothing, others a
    // number, a text or an object.
    eachSubscription([this](auto& channel, auto handler) { channel.add(this, handler); });
}

void GamePlayManager::unsubscribe() {
    // Removal passes the same object and handler pair that add was given, which holds because both
    // walk the one list.
    eachSubscription([this](auto& channel, auto handler) { channel.remove(this, handler); });
}

// --- Conversion-button timer -------------------------------------------------------------------

// Levels 0, 2, 4, 6 and 9 start in the ground car, the others in the robot.
engine::Routine GamePlayManager::buttonTimer() {
    co_await engine::wait(12.0);
    // The level and the HUD are read after the wait, so the choice uses their values at that time
    // and no HUD pointer is held across the 12 seconds, during which the object could go away.
    const int level = GameConstants::currentLevel;
    auto* hud = gpUiManager.get();
    // Level 4, for example, gets the flying conversion buttons and the car controls with the
    // player camera off, while level 3 falls through to the robot branch.
    if (level == 2 || level == 4 || level == 6 || level == 9) {
        engine::setActive(flyingConversionButtons, true);
        engine::setActive(playerCam, false);
        if (hud)
            hud->DravoControlsActive();
    } else if (level == 0) {
        // Level 0 is set up like the other car levels except that no conversion buttons are
        // switched on.
        engine::setActive(playerCam, false);
        if (hud)
            hud->DravoControlsActive();
    } else {
        // Robot levels keep the player camera and get the robocar buttons; the HUD is not told to
        // change its controls.
        engine::setActive(playerCam, true);
        engine::setActive(robocarConversionButtons, true);
    }
}

// --- Level start, missions and dialogs ---------------------------------------------------------

void GamePlayManager::SetPickUpPosition(engine::GameObject* pickPoint) {
    // Only remembers the point, with no null test. Both LevelHandler and TriosLevelHandler send
    // it, and the later call replaces the earlier.
    pickingUpPosition = pickPoint;
}

void GamePlayManager::SetLevelType(int type) {
    // Kept here as well as sent to the HUD, so the type is known even when there is no HUD to
    // receive it.
    currentLevelType = type;
    if (auto* hud = gpUiManager.get())
        hud->SetLevelType(type);
}

void GamePlayManager::SetLevelObjectiveText(std::string text) {
    // The text arrives by value and is moved on, which spares a copy. Without a HUD it is dropped
    // and not kept for later.
    if (auto* hud = gpUiManager.get())
        hud->ShowObjectiveDialogue(std::move(text));
}

void GamePlayManager::ShowWeaponary() {
    if (auto* extension = playerControllerExtension.get())
        extension->ShowWeaponary();
}

void GamePlayManager::SetStartPosition(engine::GameObject* startPoint) {
    auto* body = myPlayer.get();
    // If either object is missing the player stays where it is; there is no half-applied start.
    if (!body || !startPoint)
        return;
    body->transform().setPosition(startPoint->transform().position());
    // Taking the rotation too makes the player face the way the start point does, so turning that
    // object in the scene turns the start.
    body->transform().setRotation(startPoint->transform().rotation());
}

// Goes to the level handler and not to the HUD, because the mission channels bring no text. The
// HUD gets its text through SetLevelObjectiveText, which listens to a LevelHandler channel.
void GamePlayManager::ShowLevelObjective() {
    if (auto* level = levelHandler.get())
        level->SetObjectiveText();
}

// Passes the reference on unchanged for both of its sources, the objective dialogue and the pause
// dialog.
void GamePlayManager::ShowControls(engine::GameObject* dialogueReference) {
    if (auto* hud = gpUiManager.get())
        hud->ShowControls(dialogueReference);
}

// The button only forwards the request to the player's controller. The HUD hears of a pick-up
// separately, when HeroControllerExtension raises HasPickedUpPerson.
void GamePlayManager::OnPickUpPressed() {
    if (auto* controller = playerController.get())
        controller->PickUpPerson();
}

void GamePlayManager::DisableJoyStick() {
    if (auto* controller = playerController.get()) {
        // Clears the stored axes once, so the robot does not go on with the last stick position.
        // It does not lock them: input written afterwards counts again.
        controller->h = 0.0f;
        controller->v = 0.0f;
    }
}

void GamePlayManager::HasPickedUpPerson() {
    if (auto* hud = gpUiManager.get())
        hud->HasPickedUp();
}

void GamePlayManager::OnNextPressed() {
    // The loading display is requested before the scene load, while this scene's HUD is still
    // there to show it.
    if (auto* hud = gpUiManager.get())
        hud->ShowLoading();
    // Next and restart load the same scene, and neither handler touches the level number. Which
    // level comes up therefore depends on state set elsewhere, such as
    // GameConstants::currentLevel, which buttonTimer reads.
    engine().loadScene("GamePlay");
}

// Serves both the level-end and the pause dialog, so a change here affects restarting from either.
void GamePlayManager::OnRestartPressed() {
    if (auto* hud = gpUiManager.get())
        hud->ShowLoading();
    engine().loadScene("GamePlay");
}
