/*
 * Runs one minigun frame by frame. The fire control only stores a request in gunStartFiring;
 * nothing starts or stops until the next late frame reads it. That late frame casts a ray along
 * the barrel, reports a touched enemy through GunBulletsFired, then switches sound, flash, tracer,
 * shake and shell ejection to match the request. The enemy remembered by the ray test is what
 * onFrame turns the mount towards. Both frame callbacks depend on ready_, which onCreate sets.
 */
#include "player/MiniGun_FireScript_Handler.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "hud/ShakeCamera.h"
#include "player/WeaponDamage.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_COMPONENT(MiniGun_FireScript_Handler);

namespace {
constexpr double kShellInterval = 0.1;
constexpr double kImpactLifetime = 1.0;
constexpr float kFiringShake = 0.001f;
} // namespace

void MiniGun_FireScript_Handler::describe(engine::TypeBuilder<MiniGun_FireScript_Handler>& t) {
    using G = MiniGun_FireScript_Handler;
    t.field("miniGun_FrontSideRotator", &G::miniGun_FrontSideRotator)
        .field("emptyShellSpawn_location", &G::emptyShellSpawn_location)
        .field("emptyshells", &G::emptyshells)
        .field("bulletTracer", &G::bulletTracer)
        .field("emptyShellSpawn_locationForGun2", &G::emptyShellSpawn_locationForGun2)
        .field("fireParticle", &G::fireParticle)
        .field("startPosition", &G::startPosition)
        .required()
        .field("cam", &G::cam)
        .field("gunOne", &G::gunOne)
        .field("ParentTransform", &G::ParentTransform)
        .field("healthOfEnemy", &G::healthOfEnemy)
        .op("fireButton_State", &G::fireButton_State);
}

// ready_ is set last, so either early return leaves the gun idle. A gun with no front rotator
// assigned still becomes ready and merely has no flash; a rotator without a child does not.
void MiniGun_FireScript_Handler::onCreate() {
    muzzle_ = gameObject().child(0);
    if (!muzzle_) {
        log().write("MiniGun_FireScript_Handler: " + gameObject().path() +
                    " has no first child (the muzzle); the gun stays idle");
        return;
    }
    if (auto* front = miniGun_FrontSideRotator.get()) {
        auto* flash = front->child(0);
        if (!flash) {
            log().write("MiniGun_FireScript_Handler: " + front->path() +
                        " has no first child (the muzzle flash); the gun stays idle");
            return;
        }
        muzzleFlash_ = flash->getComponent<engine::MeshRenderer>();
    }
    ready_ = true;
}

void MiniGun_FireScript_Handler::onStart() {
    if (auto* tracer = bulletTracer.get())
        pst = tracer->getComponent<engine::ParticleSystem>();
}

void MiniGun_FireScript_Handler::fireButton_State(bool temp) {
    gunStartFiring = temp;
}

// Passes on the enemy only, with no damage amount: how much a hit costs is up to whoever listens
// on the channel.
void MiniGun_FireScript_Handler::ApplyDamage(engine::GameObject* enemyObject) {
    if (gunStartFiring && !GunBulletsFired.empty())
        GunBulletsFired.raise(enemyObject);
}

void MiniGun_FireScript_Handler::spawnParticle(const engine::GameObject& obj,
                                               const glm::vec3& pos) {
    if (!fireParticle)
        return;
    auto& impact =
        engine::instantiate(engine(), fireParticle, nullptr, pos, obj.transform().rotation());
    impact.destroy(kImpactLifetime);
}

void MiniGun_FireScript_Handler::onFrame() {
    if (!ready_)
        return;
    // The aim stays on the last enemy hit, dead or not, until the request is released.
    auto* aimed = newTarget.get();
    auto* turned = ParentTransform.get();
    // healthOfEnemy is the reading from the last hit, not a live value. A last reading of 0 stops
    // the turning even though newTarget is still set.
    if (!aimed || !turned || !(healthOfEnemy > 0.0f))
        return;
    const glm::vec3 look = aimed->transform().position() - turned->transform().position();
    // Compares the squared distance, so the limit is 0.0001 units; normalizing a zero vector would
    // give an invalid rotation.
    if (glm::dot(look, look) > 1e-8f)
        turned->transform().setRotation(
            glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

void MiniGun_FireScript_Handler::onLateFrame() {
    if (!ready_)
        return;
    testLine();
    if (gunStartFiring)
        keepFiring();
    else
        stopFiring();
}

void MiniGun_FireScript_Handler::testLine() {
    // Cleared first so that no early return below leaves the previous frame's hit in place.
    hit = {};
    auto* start = startPosition.get();
    auto* end = muzzle_.get();
    if (!start || !end)
        return;
    const glm::vec3 from = start->transform().position();
    const glm::vec3 line = end->transform().position() - from;
    const float length = glm::length(line);
    if (!(length > 1e-4f))
        return;
    // The ray ends at the muzzle: with the start at (0,0,0) and the muzzle at (0,0,2), the
    // direction is (0,0,1) and the length 2, so a body 3 units away is not touched.
    const auto found = engine().physics().raycast(from, line / length, length);
    if (!found || !found->gameObject)
        return;
    hit = *found;
    engine::GameObject& touched = *hit.gameObject.get();
    if (touched.compareTag("Enemy")) {
        if (!gunStartFiring)
            return;
        ApplyDamage(&touched);
        spawnParticle(touched, hit.point);
        float hitPoints = 0.0f;
        // When no hit points can be read, the previous health and target both stay. The aim point
        // is the enemy's first child, not its root.
        if (WeaponDamage::hitPointsOf(touched, hitPoints)) {
            healthOfEnemy = hitPoints;
            if (healthOfEnemy > 0.0f)
                newTarget = touched.child(0);
        }
    } else if (gunStartFiring && touched.compareTag("Envirenment")) {
        spawnParticle(touched, hit.point);
    }
}

// Runs on every late frame without a request, so each step must be harmless when repeated.
// Clearing once lets the next burst start a new shell loop.
void MiniGun_FireScript_Handler::stopFiring() {
    newTarget.reset();
    once = false;
    firing = false;
    stopping = true;
    if (auto* sound = SoundManager::instance)
        sound->SetMiniGunFiredSound(false);
    if (auto* flash = muzzleFlash_.get())
        flash->setEnabled(false);
    setTracer(false);
}

void MiniGun_FireScript_Handler::keepFiring() {
    firing = true;
    stopping = false;
    if (!once) {
        once = true;
        // One loop per gun: a burst started again within 0.1 s must not leave two running.
        stopRoutine("shellLoop");
        startRoutine("shellLoop", shellLoop());
    }
    setTracer(true);
    // The flash flickers at the barrels while the gun fires; stopping turns it off.
    if (auto* flash = muzzleFlash_.get())
        flash->setEnabled(!flash->enabled());
    if (auto* sound = SoundManager::instance)
        sound->SetMiniGunFiredSound(true);
    // A shake already running keeps its own intensity.
    if (auto* shake = cam.get(); shake && !shake->isShakeRunning) {
        shake->shakeIntensity = kFiringShake;
        shake->DoShake();
    }
}

void MiniGun_FireScript_Handler::setTracer(bool on) {
    auto* tracer = pst.get();
    if (!tracer)
        return;
    // Called every frame, so play is requested only when the tracer is not already emitting.
    if (!on)
        tracer->stop();
    else if (!tracer->isEmitting())
        tracer->play();
}

// Waits before each shell, so a burst of about 0.35 s ejects three, at roughly 0.1, 0.2 and 0.3 s.
// After release the loop ends itself at its next wake-up.
engine::Routine MiniGun_FireScript_Handler::shellLoop() {
    for (;;) {
        co_await engine::wait(kShellInterval);
        if (!firing)
            co_return;
        const auto& exit = gunOne ? emptyShellSpawn_location : emptyShellSpawn_locationForGun2;
        auto* point = exit.get();
        // Skips this shell but keeps the loop alive; the wait at the top still paces it.
        if (!point || !emptyshells)
            continue;
        engine::instantiate(engine(), emptyshells, nullptr, point->transform().position(),
                            point->transform().rotation());
    }
}
