/*
 * Flies a rocket toward its aim point and ends the flight at the first collision. onCreate finds
 * the aim point and the trail, and only then do onLateFrame and onCollisionEnter act. The first
 * strike sets struck_ and clears followTarget, which ends both the steering and the handling of
 * later collisions. Damage is not computed here: ApplyDamage hands the enemy and the rocket to the
 * listeners of RocketFired.
 */
#include "player/HomingMissile_Launcher.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_COMPONENT(HomingMissile_Launcher);

void HomingMissile_Launcher::describe(engine::TypeBuilder<HomingMissile_Launcher>& t) {
    t.field("explosion", &HomingMissile_Launcher::explosion)
        .field("velocity", &HomingMissile_Launcher::velocity)
        .field("followTarget", &HomingMissile_Launcher::followTarget)
        .op("CreateExplosion", &HomingMissile_Launcher::CreateExplosion)
        .op("DestroyGameobject", &HomingMissile_Launcher::DestroyGameobject);
}

void HomingMissile_Launcher::onCreate() {
    target = engine().findOneWithTag("Target");
    trail_ = gameObject().child(0);
    if (!trail_) {
        log().write("HomingMissile_Launcher: " + gameObject().path() +
                    " has no first child (the trail); the rocket stays idle");
        return;
    }
    ready_ = true;
}

void HomingMissile_Launcher::onLateFrame() {
    if (!ready_ || !followTarget)
        return;
    auto* aim = target.get();
    if (!aim)
        return;
    auto& self = transform();
    const glm::vec3 look = aim->transform().position() - self.position();
    // Within about 0.0001 units of the aim point the direction is too short to normalize, so the
    // rocket keeps its heading and still moves forward.
    if (glm::dot(look, look) > 1e-8f)
        self.setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
    // Per frame, not scaled by time.
    self.setPosition(self.position() + self.forward() * velocity);
}

void HomingMissile_Launcher::onCollisionEnter(engine::Collider& other) {
    // A struck rocket is spent: touching something else afterwards neither damages nor explodes.
    if (!ready_ || struck_)
        return;
    struck_ = true;
    // Stops onLateFrame from driving the spent rocket on while its object still exists.
    followTarget = false;
    if (other.gameObject().compareTag("Enemy"))
        ApplyDamage(&other.gameObject());
    CreateExplosion();
}

void HomingMissile_Launcher::ApplyDamage(engine::GameObject* enemy) {
    if (!RocketFired.empty())
        RocketFired.raise(enemy, this);
}

void HomingMissile_Launcher::CreateExplosion() {
    auto& self = transform();
    if (explosion) {
        // The blast has no parent and its own timer, so removing the rocket early does not take it
        // along.
        auto& blast =
            engine::instantiate(engine(), explosion, nullptr, self.position(), self.rotation());
        blast.destroy(kRemoveAfterStrike);
    }
    if (auto* sound = getComponent<engine::AudioSource>())
        sound->play();
    // The object stays for 5 s after the strike, so its visible parts are hidden separately while
    // its audio source can play on.
    hideMesh();
    engine::setActive(trail_, false);
    gameObject().destroy(kRemoveAfterStrike);
}

void HomingMissile_Launcher::hideMesh() {
    if (auto* mesh = getComponent<engine::MeshRenderer>())
        mesh->setEnabled(false);
}

void HomingMissile_Launcher::DestroyGameobject() {
    gameObject().destroy();
}
