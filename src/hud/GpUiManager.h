/*
 * Declares the HUD component that stands between the on-screen controls and the gameplay code.
 * Presses leave through static channels, so listeners need no reference to the HUD, while the
 * controller calls back in through public methods. Both sides meet in a few private flags for
 * pause, flight and level type, which const accessors expose. Setup is spread over onCreate,
 * onActivate and onStart; onDeactivate and onDestroy release the ad handlers and the shared
 * pointer.
 */
#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
// Forward declarations are enough here because the fields are Ref handles; a source file that uses
// the widgets includes their full headers.
class Button;
class Image;
class Text;
} // namespace engine

// The gameplay HUD: turns control presses into channels, shows what the gameplay controller
// tells it, runs the level timer and the flight stamina, and opens the in-level dialogs.
class GpUiManager : public engine::Component {
public:
    using GameObjectRef = engine::Ref<engine::GameObject>;
    using GameObjectList = std::vector<GameObjectRef>;

    GpUiManager();

    // Save key of the revive request: 1 from the revive control's press until its video ends.
    static constexpr const char* kReviveKey = "revive";

    // --- Scene fields, in declared order -----------------------------------------------------
private:
    // These three level-type flags stay false until SetLevelType raises the one that matches the
    // level.
    bool isShootingLevel = false;
    bool isRescueLevel = false;
    bool isDualLevel = false;
    // Cleared by HasPickedUp once the pick-up is done.
    bool inPickingPosition = false;

public:
    // Filled by hideTaggedObjects and read back by active(). It is also a registered field, but
    // whatever a scene puts in it is cleared at the next hide.
    GameObjectList gos;  // "Enemy" objects the last dialog hid
    GameObjectList gos1; // "close" objects the last dialog hid
    engine::Ref<engine::Button> rocketLauncherButton;
    // Order matters: HasPickedUp turns on the first three entries only.
    GameObjectList commonControls;
    GameObjectList shootingControls;
    // Order matters: the first entry is treated as the pick-up control.
    GameObjectList rescueControls;
    GameObjectRef map;
    engine::Ref<engine::Image> healthBarFiller;
    engine::Ref<engine::Image> timerFiller;
    engine::Ref<engine::Image> staminaFiller;
    engine::Ref<engine::Text> criminalCount;
    GameObjectRef objectiveDialogue;
    GameObjectRef levelCompleteDialogue;
    GameObjectRef pauseDialogue;
    GameObjectRef levelFailDialogue;
    GameObjectRef realLoading;
    GameObjectRef dummyLoading;
    GameObjectRef tutorialEndDialogue;
    GameObjectRef watchVideoToUnlock;
    glm::vec4 joyStickPosition{0.0f};
    glm::vec4 joystickBase{0.0f};
    GameObjectRef jetmap;
    GameObjectRef revive_dilog;

private:
    // Starts true, so the HUD counts as paused until ShowControls or SetGamePaused(false) is
    // called.
    bool isGamePaused = true;
    bool isFlying = false;

public:
    GameObjectRef coinField;
    GameObjectRef coinField2;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> coinText2;
    float timeDecreaseAmount = 0.01f;
    float staminaIncreaseAmount = 0.1f;
    float staminaDecreaseAmount = 0.1f;

private:
    bool once = false;

public:
    GameObjectRef GlowImage;
    GameObjectList reasonsOfLevelFail;
    engine::Ref<engine::Image> revive_filler;

private:
    // Zero-based copy of GameConstants::currentLevel, taken at each activation. A later change to
    // the constant does not show here until the HUD is activated again.
    int levelNumber = 0;

public:
    // --- Static state ------------------------------------------------------------------------
    static inline GpUiManager* instance = nullptr;

    using FlyPressed = engine::Channel<>;
    using RobotDied = engine::Channel<>;
    using FirePressed = engine::Channel<bool>;
    using EquipWeaponPressed = engine::Channel<>;
    using RocketFirePressed = engine::Channel<>;
    using PickUpPressed = engine::Channel<>;
    using JoyStickManager = engine::Channel<>;
    using StopFlying = engine::Channel<>;
    using LowHealthWarning = engine::Channel<>;
    using HealthMaintained = engine::Channel<>;
    using SwitchToRobotMode = engine::Channel<>;
    using SwitchTojetMode = engine::Channel<>;
    using FlyingCarMode = engine::Channel<>;
    using GroundCarMode = engine::Channel<>;
    using JetBoost = engine::Channel<>;
    using JetBoostDeactive = engine::Channel<>;

    // The channels are static, so they exist before the first HUD and outlive each one. Destroying
    // a HUD therefore does not detach its listeners; a listener with a shorter life has to remove
    // itself.
    static inline FlyPressed OnFlyPressed{"GpUiManager.OnFlyPressed"};
    static inline RobotDied OnRobotDied{"GpUiManager.OnRobotDied"};
    // The only channel with a payload: it passes on the bool given to fireButtonPressed.
    static inline FirePressed OnFirePressed{"GpUiManager.OnFirePressed"};
    static inline EquipWeaponPressed OnEquipWeaponPressed{"GpUiManager.OnEquipWeaponPressed"};
    static inline RocketFirePressed OnRocketFirePressed{"GpUiManager.OnRocketFirePressed"};
    static inline PickUpPressed OnPickUpPressed{"GpUiManager.OnPickUpPressed"};
    static inline JoyStickManager DisableJoyStick{"GpUiManager.DisableJoyStick"};
    static inline StopFlying StopRobotFlying{"GpUiManager.StopRobotFlying"};
    static inline LowHealthWarning ShowWarning{"GpUiManager.ShowWarning"};
    static inline HealthMaintained CancelWarning{"GpUiManager.CancelWarning"};
    static inline SwitchToRobotMode OnSwitchToRobotMode{"GpUiManager.OnSwitchToRobotMode"};
    static inline SwitchTojetMode OnSwitchTojetMode{"GpUiManager.OnSwitchTojetMode"};
    static inline FlyingCarMode OnFlyingCarMode{"GpUiManager.OnFlyingCarMode"};
    static inline GroundCarMode OnGroundCarMode{"GpUiManager.OnGroundCarMode"};
    static inline JetBoost OnBoost{"GpUiManager.OnBoost"};
    static inline JetBoostDeactive OnBoostDeactive{"GpUiManager.OnBoostDeactive"};

    // The control sets of the three forms (declared after the static fields).
    GameObjectRef jetCanvas;
    GameObjectRef robotCanvas;
    GameObjectRef dravoCanvas;

    // --- On-screen control callbacks ---------------------------------------------------------
    void flyButtonPressed();
    void fireButtonPressed(bool check);
    void equipWeaponButtonPressed();
    void rocketFireButtonPressed();
    void pickUpButtonPressed();
    void SwitchRobotModePressed();
    void SwitchJetModePressed();
    void FlyingCarPressed();
    void GroundCarActivePressed();
    void JetBoostPressed();
    void JetBoostDactive();

    // --- Called by the gameplay controller and the dialogs -----------------------------------
    void UpdateHealthBar(float healthLeft);
    void UpdateEnemyBar(std::string enemiesKilledSoFar);
    void setRocketLauncherButton(bool check);
    // Stores the flag and nothing more; it raises no channel.
    void SetFlying(bool check) { isFlying = check; }
    // Changes the flag alone, whereas ShowControls and HideControls also switch the sound manager.
    void SetGamePaused(bool check) { isGamePaused = check; }
    void SetLevelType(int type);
    // The dialog to close may be null, in which case play just resumes.
    void ShowControls(engine::GameObject* dialogueReference);
    void HideControls();
    void HasPickedUp();
    // Has an empty body, so calling it changes nothing.
    void ManagePickUp() {}
    void ShowLoading();
    void RobotControlsActive();
    void RobotControlsHide();
    void DravoControlsActive();
    void DravoControlsHide();
    void JetControlsActive();
    void JetControlsHide();
    // Shows the objects in gos and gos1 again after a dialog hid them.
    void active();

    // Level end.
    void ShowLevelCompleteDialogue();
    void ShowLevelFailDialogue();
    void watch_video_coins();

    // Objective and pause dialogs.
    void ShowObjectiveDialogue(std::string objectiveText);
    void ShowPauseDialogue();

    // Read-only views for the gameplay controller and tests.
    bool gamePaused() const { return isGamePaused; }
    bool flying() const { return isFlying; }
    // Counts from 0, so add 1 for the number used in the analytics event: 4 here matches
    // "StartedLevelNo5".
    int currentLevelNumber() const { return levelNumber; }
    bool shootingLevel() const { return isShootingLevel; }
    bool rescueLevel() const { return isRescueLevel; }
    // A dual level sets this flag alone. SetLevelType(3) does not raise the shooting or rescue
    // flag, so code that must cover dual levels has to test this one too.
    bool dualLevel() const { return isDualLevel; }

    static void describe(engine::TypeBuilder<GpUiManager>& type);

    // Clears the saved revive request, which would otherwise survive from an earlier level because
    // it lives in the prefs.
    void onCreate() override;
    void onActivate() override;
    void onStart() override;
    void onFrame() override;
    void onDeactivate() override;
    void onDestroy() override;

private:
    void HealthLost();
    void hidePickUpControl();
    // Overwrites gos and gos1, so active() can bring back only the latest set.
    void hideTaggedObjects();
    bool beginLevelEnd();
    // This and coinsVideoClosed are handlers for the rewarded video channels, attached only
    // between onActivate and onDeactivate. Their signatures must keep matching what those channels
    // send.
    void rewarded_coins();
    void coinsVideoClosed();
    engine::Routine fillNow();
    engine::Routine startFilling(float val);
    engine::Routine ShowCoins(bool val);
    engine::Routine LevelfailDialogeActive();
    engine::Routine ShowReason();
};
