// The per-frame countdowns (level timer, revive offer, stamina), the health bar and the rocket
// launcher control with its cool-down overlay.
#include "audio/SoundManager.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/GpUiManager.h"
#include "state/GameConstants.h"

namespace {
// The revive ring fills in 5 s of game time.
constexpr float kReviveFillPerSecond = 0.2f;

// Finds the cool-down image on the button's first child. The result is null when the button, the
// child or its Image is absent, so callers must check it.
engine::Image* overlayOf(engine::Button* button) {
    if (!button)
        return nullptr;
    engine::GameObject* overlay = button->gameObject().child(0);
    return overlay ? overlay->getComponent<engine::Image>() : nullptr;
}
} // namespace

void GpUiManager::onFrame() {
    const float dt = time().deltaTime();

    if (!isGamePaused && levelNumber <= GameConstants::TotalLevels) {
        // The fill is the remaining share of the level time, so timeDecreaseAmount is a share per
        // second: at 0.01 a full bar lasts 100 s.
        if (auto* timer = timerFiller.get()) {
            timer->setFillAmount(timer->fillAmount() - timeDecreaseAmount * dt);
            if (timer->fillAmount() <= 0) {
                timer->setFillAmount(0);
                // Expiry pauses the HUD first, and the branch below lifts the pause only while no
                // revive video is pending. With kReviveKey at 1 the pause stays, so this block,
                // and with it the ring, stands still until LevelEndHandler calls
                // SetGamePaused(false).
                isGamePaused = true;
                GameConstants::reasonOfFailure = 0;
                auto* ring = revive_filler.get();
                if (prefs().getInt(kReviveKey, 0) == 0) {
                    if (auto* dialog = revive_dilog.get())
                        dialog->setActive(true);
                    // Runs once per frame while the timer sits at 0, so the ring itself is the
                    // countdown of the offer: a 0.02 s frame adds 0.004.
                    if (ring)
                        ring->setFillAmount(ring->fillAmount() + dt * kReviveFillPerSecond);
                    isGamePaused = false; // the HUD keeps running while the offer stands
                }
                // A full ring means the offer ran out unanswered, so the level now fails with
                // reason 0, set above.
                if (ring && ring->fillAmount() == 1.0f) {
                    if (auto* dialog = revive_dilog.get())
                        dialog->setActive(false);
                    ShowLevelFailDialogue();
                    ring->setFillAmount(0);
                    prefs().setInt(kReviveKey, 0);
                }
            }
        }
    }

    auto* stamina = staminaFiller.get();
    // Tested after the timer block, so an expiry that leaves the HUD paused also freezes stamina
    // in the same frame.
    if (!stamina || isGamePaused)
        return;
    if (!isFlying) {
        // Snaps the last hundredth to exactly full; below that the bar recharges by
        // staminaIncreaseAmount per second.
        if (stamina->fillAmount() >= 0.99f)
            stamina->setFillAmount(1.0f);
        else
            stamina->setFillAmount(stamina->fillAmount() + staminaIncreaseAmount * dt);
        return;
    }
    stamina->setFillAmount(stamina->fillAmount() - staminaDecreaseAmount * dt);
    if (stamina->fillAmount() <= 0) {
        stamina->setFillAmount(0);
        // Clearing isFlying before the event sends the next frame to the recharge branch, so
        // running dry raises StopRobotFlying once and not on every frame.
        isFlying = false;
        StopRobotFlying.raise();
    }
}

// Takes health as a share of the full bar. 0.5 clears the glow and the warning, 0.2 already turns
// both on, and 0 ends the robot's life unless the HUD is paused.
void GpUiManager::UpdateHealthBar(float healthLeft) {
    if (healthLeft <= 0 && !isGamePaused) {
        if (auto* sound = SoundManager::instance)
            sound->PlayRobotDeathSound();
        // ShowReason later uses this number as an index into reasonsOfLevelFail; the timer's
        // expiry uses 0.
        GameConstants::reasonOfFailure = 1;
        HealthLost();
        // Keeps a negative value, such as -0.1 after a heavy hit, from reaching the bar.
        healthLeft = 0;
    } else if (healthLeft <= 0.2f) {
        if (auto* glow = GlowImage.get())
            glow->setActive(true);
        ShowWarning.raise();
    } else {
        if (auto* glow = GlowImage.get())
            glow->setActive(false);
        CancelWarning.raise();
    }
    if (auto* bar = healthBarFiller.get())
        bar->setFillAmount(healthLeft);
}

void GpUiManager::HealthLost() {
    if (auto* sound = SoundManager::instance) {
        sound->PlayWarningBeepSound(false);
        sound->playerDied = true;
    }
    GameConstants::isShowingWarning = false;
    HideControls();
    hidePickUpControl();
    OnRobotDied.raise();
}

void GpUiManager::setRocketLauncherButton(bool check) {
    engine::Button* button = rocketLauncherButton.get();
    if (!button)
        return;
    engine::Image* overlay = overlayOf(button);
    // Compares with the button's old state, so setInteractable must stay below this test. A real
    // change restarts the overlay from empty, while a repeated call with the same value hides it.
    if (button->interactable() != check) {
        startRoutine(fillNow());
        if (overlay) {
            overlay->gameObject().setActive(true);
            overlay->setFillAmount(0);
        }
    } else {
        if (overlay)
            overlay->gameObject().setActive(false);
        stopRoutine(std::string("fillNow")); // only stops a fill-start begun by that name
    }
    button->setInteractable(check);
    if (check)
        if (auto* sound = SoundManager::instance)
            sound->playRocketSoundOnce = false;
}

// Waits 1 s, then hands over to startFilling, which waits another second before its first step.
// The overlay therefore starts to grow about 2 s after the button changed.
engine::Routine GpUiManager::fillNow() {
    co_await engine::wait(1.0);
    engine::Image* overlay = overlayOf(rocketLauncherButton.get());
    // A fill above 0 means an earlier chain is already stepping. It is stopped first, or two
    // chains would fill the overlay at double speed.
    if (overlay && overlay->fillAmount() > 0)
        stopRoutine(std::string("startFilling"));
    startRoutine("startFilling", startFilling(0.1f));
}

// Makes one step per run and then starts itself again under the same name, so that stopRoutine can
// find the chain. With 0.1 a step each second, a fill of 0.3 becomes 0.4 and needs about six more
// steps.
engine::Routine GpUiManager::startFilling(float val) {
    co_await engine::wait(1.0);
    engine::Button* button = rocketLauncherButton.get();
    engine::Image* overlay = overlayOf(button);
    // Looked up again after the wait, since the button may have become usable or gone away
    // meanwhile; in both cases the chain ends here.
    if (button && overlay && !button->interactable()) {
        if (overlay->fillAmount() != 1.0f) {
            overlay->setFillAmount(overlay->fillAmount() + val);
            startRoutine("startFilling", startFilling(0.1f));
            co_return;
        }
        overlay->setFillAmount(1.0f);
        overlay->gameObject().setActive(false);
    }
    stopRoutine(std::string("startFilling"));
}
