// The robot's weapon controls and the damage the miniguns and rockets deal.
#include "player/GamePlayManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/ClipPlayer.h"
#include "hud/GpUiManager.h"
#include "platform/character/FollowCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "player/HomingMissile_Launcher.h"
#include "player/LauncherMechanics_Handler.h"
#include "player/MiniGun_FireScript_Handler.h"
#include "player/WeaponDamage.h"
#include "services/MediationCalls.h"

namespace {
constexpr float kBarrelSpeed = 5.0f;
constexpr double kBarrelOpenSeconds = 0.7;
constexpr double kEquipPressSeconds = 0.1;
constexpr float kRocketDamage = 2000.0f;

void playBarrels(const engine::Ref<engine::ClipPlayer>& a, const engine::Ref<engine::ClipPlayer>& b,
                 const char* clip) {
    if (auto* gun = a.get())
        gun->play(clip, kBarrelSpeed);
    if (auto* gun = b.get())
        gun->play(clip, kBarrelSpeed);
}
} // namespace

void GamePlayManager::OnFirePressed(bool check) {
    if (auto* gun = miniGunFireHandler.get())
        gun->fireButton_State(check);
    if (auto* gun = miniGunFireHandler2.get())
        gun->fireButton_State(check);
}

// A release within 0.7 s of the press fires nothing. A press while a start is pending replaces
// it, so the one release ends it and the guns never start after the control is let go.
void GamePlayManager::OnFireDown() {
    if (fireCo)
        stopRoutine(fireCo);
    fireCo = startRoutine(fireStart());
}

engine::Routine GamePlayManager::fireStart() {
    playBarrels(Gun, Gun1, "gun_open");
    co_await engine::wait(kBarrelOpenSeconds);
    OnFirePressed(true);
}

void GamePlayManager::OnFireUp() {
    if (fireCo) {
        stopRoutine(fireCo);
        fireCo = {};
    }
    OnFirePressed(false);
    playBarrels(Gun, Gun1, "gun_close");
}

// 3 to 7 per damaging frame per gun.
void GamePlayManager::GunBulletsFired(engine::GameObject* enemy) {
    const int damage = random().range(3, 8);
    if (enemy)
        WeaponDamage::apply(*enemy, static_cast<float>(damage), myPlayer.get());
}

void GamePlayManager::OnEquipWeaponPressed() {
    if (auto* controller = playerController.get())
        controller->doCombat = !controller->doCombat;
    startRoutine(equipWeaponHandler());
}

engine::Routine GamePlayManager::equipWeaponHandler() {
    co_await engine::wait(kEquipPressSeconds);
    if (auto* controller = playerController.get())
        controller->doCombat = !controller->doCombat;
}

void GamePlayManager::OnRocketFirePressed() {
    MediationCalls::hideNativeAd(kNativeAd);
    if (auto* launcher = rocketLauncherHandler.get())
        launcher->rocketLauncher_Clicked();
}

void GamePlayManager::SetRocketButton(bool check) {
    if (auto* hud = gpUiManager.get())
        hud->setRocketLauncherButton(check);
}

// The rocket goes at once; its explosion copy is already out and still shows.
void GamePlayManager::RocketFired(engine::GameObject* enemy,
                                  HomingMissile_Launcher* referenceObject) {
    if (referenceObject)
        referenceObject->DestroyGameobject();
    if (enemy)
        WeaponDamage::apply(*enemy, kRocketDamage, myPlayer.get());
}

void GamePlayManager::SetYAxis(int minY, int maxY) {
    if (auto* camera = playerCamera.get())
        camera->SetVerticalLimits(minY, maxY);
}
