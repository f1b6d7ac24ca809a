// Health routing, the low-health warning, the death scene, kill counting and the jet bar.
#include "player/GamePlayManager.h"

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "hud/GpUiManager.h"
#include "platform/flight/AircraftDamage.h"
#include "player/HeroControllerExtension.h"
#include "services/MediationCalls.h"
#include "state/GameConstants.h"

#include <string>

namespace {
constexpr double kWarningBeepSeconds = 10.0;
constexpr double kCompleteAfterKill = 1.5;
constexpr float kJetBarStep = 0.2f;
constexpr float kContractKillReward = 10.0f;
constexpr int kLevelWithOneReward = 17;
} // namespace

// --- Damage and health -------------------------------------------------------------------------

void GamePlayManager::ConsumePlayerHealth(float damage) {
    if (auto* extension = playerControllerExtension.get())
        extension->ApplyDamage(damage);
}

void GamePlayManager::NormalizedHealthLeft(float healthLeft) {
    if (auto* hud = gpUiManager.get())
        hud->UpdateHealthBar(healthLeft);
}

// --- Low-health warning ------------------------------------------------------------------------

// One episode beeps for at most 10 s: the flag stays set after the beep stops.
void GamePlayManager::ShowWarning() {
    if (GameConstants::isShowingWarning)
        return;
    GameConstants::isShowingWarning = true;
    if (auto* sound = SoundManager::instance)
        sound->PlayWarningBeepSound(true);
    startRoutine(warningBeepTimer());
}

engine::Routine GamePlayManager::warningBeepTimer() {
    co_await engine::wait(kWarningBeepSeconds);
    if (auto* sound = SoundManager::instance)
        sound->PlayWarningBeepSound(false);
}

void GamePlayManager::CancelWarning() {
    GameConstants::isShowingWarning = false;
    if (auto* sound = SoundManager::instance)
        sound->PlayWarningBeepSound(false);
    SetTexture();
}

// --- Death -------------------------------------------------------------------------------------

void GamePlayManager::OnRobotDied() {
    if (auto* body = myPlayer.get())
        startDeathScene(body);
}

// The player's jet destroyed ends the level as the robot's death does (the flight kit shows the
// wreck, so no robot death scene); the jet's controls go at once so nothing works the wreck.
void GamePlayManager::JetDestroyed() {
    GameConstants::reasonOfFailure = 1;
    engine::setActive(flyingcarDeActiveButton, false);
    if (auto* hud = gpUiManager.get())
        hud->JetControlsHide();
    startDeathScene(nullptr);
}

void GamePlayManager::startDeathScene(engine::GameObject* body) {
    if (dead_)
        return; // one death per load: the fail dialog opens once
    dead_ = true;
    if (body) {
        if (auto* scene = robotDeathScene.get()) {
            scene->transform().setPosition(body->transform().position());
            scene->transform().setRotation(body->transform().rotation());
        }
        body->setActive(false);
        engine::setActive(robotDeathScene, true);
    }
    startRoutine(deathScene());
}

engine::Routine GamePlayManager::deathScene() {
    if (auto* sound = SoundManager::instance)
        sound->PlaySparkSound(true);
    co_await engine::wait(3.0);
    if (auto* sound = SoundManager::instance) {
        sound->PlaySparkSound(false);
        sound->PlayRobotOffSound(true);
        sound->PlayRobotOffSound(false);
    }
    co_await engine::wait(1.0);
    if (auto* hud = gpUiManager.get())
        hud->ShowLevelFailDialogue();
}

// --- Kill target and counting ------------------------------------------------------------------

// A target at or below the kills already counted could never be hit exactly (a wave of 0, a new
// target below the count), so it completes the level as reaching it would.
void GamePlayManager::SetEnemiesToKill(int enemyCount) {
    totalEnemiesToKill = enemyCount;
    startRoutine(enemyBarRefresh(0.0f));
    if (GameConstants::currentLevel <= GameConstants::TotalLevels &&
        totalEnemiesToKill <= enemiesKilledSoFar && currentLevelType != 3)
        startRoutine(completeLater());
}

engine::Routine GamePlayManager::enemyBarRefresh(float wait) {
    co_await engine::wait(wait);
    if (totalEnemiesToKill >= enemiesKilledSoFar)
        if (auto* hud = gpUiManager.get())
            hud->UpdateEnemyBar(std::to_string(enemiesKilledSoFar) + "/" +
                                std::to_string(totalEnemiesToKill));
}

// Only an exact hit of the target counts: kills beyond it complete nothing more.
void GamePlayManager::EnemyKilled() {
    ++enemiesKilledSoFar;
    if (GameConstants::currentLevel <= GameConstants::TotalLevels) {
        startRoutine(enemyBarRefresh(0.0f));
        if (enemiesKilledSoFar == totalEnemiesToKill && currentLevelType != 3)
            startRoutine(completeLater());
        return;
    }
    if (enemiesKilledSoFar == totalEnemiesToKill) {
        enemiesKilledSoFar = 0;
        if (auto* extension = playerControllerExtension.get()) {
            extension->AddHealth(kContractKillReward);
            if (GameConstants::currentLevel != kLevelWithOneReward)
                extension->AddHealth(kContractKillReward);
        }
    }
}

engine::Routine GamePlayManager::completeLater() {
    co_await engine::wait(kCompleteAfterKill);
    LevelCompleteHandler();
}

void GamePlayManager::EnemyDied() {
    if (instance)
        instance->EnemyKilled();
}

void GamePlayManager::LevelCompleteHandler() {
    MediationCalls::hideNativeAd(kNativeAd);
    if (auto* hud = gpUiManager.get())
        hud->ShowLevelCompleteDialogue();
}

// --- Flight kit reports ------------------------------------------------------------------------

void GamePlayManager::playerJetHit() {
    JethealthBar();
}

// An enemy's too: only the lost jet fails the level, and that sets the same reason.
void GamePlayManager::aircraftDestroyed() {
    GameConstants::reasonOfFailure = 1;
}

void GamePlayManager::enemyAircraftDestroyed() {
    EnemyDied();
}

void GamePlayManager::playerJetDestroyed() {
    JetDestroyed();
}

// --- Jet bar -----------------------------------------------------------------------------------

// Five hits from full, whatever the damage; the hit that destroys the jet does not step it.
void GamePlayManager::JethealthBar() {
    auto* body = jet.get();
    auto* record = body ? body->getComponent<AircraftDamage>() : nullptr;
    auto* bar = healthBarFiller.get();
    if (record && bar && record->hitPoints > 0.0f)
        bar->setFillAmount(bar->fillAmount() - kJetBarStep);
}
