#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/scene/ComponentFields.h"
#include "platform/flight/FlightKitHooks.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class ClipPlayer;
class Image;
class Material;
} // namespace engine
class FlightController;
class FollowCamera;
class GpUiManager;
class HeroControllerExtension;
class HomingMissile_Launcher;
class LauncherMechanics_Handler;
class LevelHandler;
class MiniGun_FireScript_Handler;
class Minimap;
class ShakeCamera;
class ThirdPersonController;

// The gameplay controller: owns the player's form (robot, ground car, jet, and the timed
// conversions between them), flying and boost, the robot's skins, health routing, kill
// counting, the death scene and the weapon controls. It answers 52 channels while active and
// drives the HUD, the movement packages and the sound manager in return. The first one created
// also takes the flight kit's reports (set in the engine's services as long as it exists).
// The members are split over GamePlayManager_*.cpp by concern.
class GamePlayManager : public engine::Component, public platform::FlightKitHooks {
public:
    using GameObjectRef = engine::Ref<engine::GameObject>;

    // --- Scene fields, in declared order -----------------------------------------------------
    engine::Ref<FollowCamera> playerCamera;                         // taken from myPlayer
    engine::Ref<ThirdPersonController> playerController;            // taken from myPlayer
    engine::Ref<HeroControllerExtension> playerControllerExtension; // taken from myPlayer
    GameObjectRef myPlayer;                                         // the robot body
    GameObjectRef playerCam;                                        // carries ShakeCamera
    engine::Ref<ShakeCamera> camObj;                                // taken from playerCam
    GameObjectRef dustParticles;
    engine::Ref<MiniGun_FireScript_Handler> miniGunFireHandler;
    engine::Ref<MiniGun_FireScript_Handler> miniGunFireHandler2;
    engine::Ref<LauncherMechanics_Handler> rocketLauncherHandler;
    engine::Ref<GpUiManager> gpUiManager;
    engine::Ref<LevelHandler> levelHandler;
    GameObjectRef pickingUpPosition;           // run time: the last announced pick-up point
    int totalEnemiesToKill = 0;                // run time
    int enemiesKilledSoFar = 0;                // run time
    int currentLevelType = 0;                  // run time: 0 until announced
    std::vector<std::string> robotBodyTexture; // by robot; entry 4: robot 0 in levels 0-2
    std::vector<std::string> robotHatTexture;  // by robot
    engine::Ref<engine::Material> carMaterial;
    engine::Ref<engine::Material> wigsMaterial;
    engine::Ref<engine::Material> robotHat;
    engine::Ref<engine::Material> robotBody;
    GameObjectRef groundCar;
    GameObjectRef convertedcar;                               // car/jet conversion model
    engine::Ref<engine::Animator> convertedFlyingcarAnimator; // first child of convertedcar
    engine::Ref<engine::Animator> convertedRobocarAnimator;   // first child of transferRobo
    GameObjectRef dravoCamera;
    GameObjectRef jet;
    GameObjectRef jetcam;
    GameObjectRef transferRobo; // robot/car conversion model
    GameObjectRef flyingcarActiveButton;
    GameObjectRef flyingcarDeActiveButton;
    GameObjectRef carButton;
    GameObjectRef robotButton;
    GameObjectRef jetParent;
    GameObjectRef groundcarParent;
    GameObjectRef dummyEnv;
    engine::Ref<engine::AudioSource> robotConversionSound;
    engine::Ref<engine::AudioSource> boostSound;
    GameObjectRef boostParticles;
    engine::Ref<engine::Image> healthBarFiller;
    engine::Ref<engine::ClipPlayer> Gun;
    engine::Ref<engine::ClipPlayer> Gun1;
    GameObjectRef map;
    float timeToTransform = 2.0f;
    GameObjectRef robotDeathScene;
    engine::Ref<Minimap> minimap;
    GameObjectRef flyingConversionButtons;
    GameObjectRef robocarConversionButtons;
    engine::RoutineHandle fireCo; // run time: the pending fire start

    // The first gameplay controller created; cleared when it goes.
    static inline GamePlayManager* instance = nullptr;

    // --- Level start, missions and dialogs (lifecycle) ---------------------------------------
    void SetPickUpPosition(engine::GameObject* pickPoint);
    void SetLevelType(int type);
    void SetLevelObjectiveText(std::string text);
    void ShowWeaponary();
    void SetStartPosition(engine::GameObject* startPoint);
    void ShowLevelObjective();
    void ShowControls(engine::GameObject* dialogueReference);
    void OnPickUpPressed();
    void DisableJoyStick();
    void HasPickedUpPerson();
    void OnPickingPosition();
    void OnDropingPosition() {}
    void TutuorialEnd() {}
    void OnNextPressed();
    void OnRestartPressed();

    // --- Forms --------------------------------------------------------------------------------
    void ConverToRobot();
    void ConvertToGroundcar();
    void FlyingCarActive();
    void GroundCarActive();

    // --- Flying, boost, skins -----------------------------------------------------------------
    void OnFlyPressed();
    void RobotFlyingStopped();
    void StopRobotFlying();
    void SetFlying(bool value);
    void SetGamePaused(bool value);
    void BoostActive();
    void BoostDeActive();
    void SetTexture();
    void SetCarMaterial();
    void OnLandingEffect();

    // --- Health, kills, death -----------------------------------------------------------------
    void ConsumePlayerHealth(float damage);
    void NormalizedHealthLeft(float healthLeft);
    void ShowWarning();
    void CancelWarning();
    void OnRobotDied();
    void SetEnemiesToKill(int enemyCount);
    void EnemyKilled();
    // For callers without a reference (the flight kit's damage record): a kill on `instance`.
    static void EnemyDied();
    // Called by the flight kit's damage record after each hit on the player's jet.
    void JethealthBar();
    // Called by the flight kit's damage record when it destroys the player's jet: the level
    // fails as for the robot's death.
    void JetDestroyed();
    void LevelCompleteHandler();

    // --- Weapons ------------------------------------------------------------------------------
    void OnFirePressed(bool check);
    void OnFireDown();
    void OnFireUp();
    void GunBulletsFired(engine::GameObject* enemy);
    void OnEquipWeaponPressed();
    void OnRocketFirePressed();
    void SetRocketButton(bool check);
    void RocketFired(engine::GameObject* enemy, HomingMissile_Launcher* referenceObject);
    void SetYAxis(int minY, int maxY);

    static void describe(engine::TypeBuilder<GamePlayManager>& type);

    void onCreate() override;
    void onActivate() override;
    void onStart() override;
    void onDeactivate() override;
    void onDestroy() override;

private:
    // The ad-mediation SDK's native advert that play keeps hidden.
    static constexpr int kNativeAd = 2;

    // The flight kit's reports, answered as its damage record's calls: jet bar, failure reason 1,
    // a kill through EnemyDied, the level lost with the jet.
    void playerJetHit() override;
    void aircraftDestroyed() override;
    void enemyAircraftDestroyed() override;
    void playerJetDestroyed() override;

    template <class Visit> void eachSubscription(Visit visit);
    void subscribe();
    void unsubscribe();
    FlightController* jetFlight() const; // none once the jet is gone
    void setJetSpeed(float speed);
    void setMinimapTarget(const GameObjectRef& body);
    void startDeathScene(engine::GameObject* body); // none: no body left to show

    engine::Routine buttonTimer();
    engine::Routine ActivateRobot();
    engine::Routine ActivateCar();
    engine::Routine ActivateJet();
    engine::Routine LandCar();
    engine::Routine landingEffect();
    engine::Routine enemyBarRefresh(float wait);
    engine::Routine warningBeepTimer();
    engine::Routine deathScene();
    engine::Routine completeLater();
    engine::Routine fireStart();
    engine::Routine equipWeaponHandler();

    bool dead_ = false; // the death scene has started
};
