/*
 * Reacts to rockets that enter the trigger: it damages its own object if that is an enemy, hides
 * the rocket, plays the blast and schedules the removal. Objects without the "Rocket" tag are
 * ignored.
 */
#include "player/RocketDamage_AreaHandler.h"

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "player/HomingMissile_Launcher.h"
#include "player/WeaponDamage.h"

ENGINE_COMPONENT(RocketDamage_AreaHandler);

void RocketDamage_AreaHandler::describe(engine::TypeBuilder<RocketDamage_AreaHandler>& t) {
    t.field("isEnemy", &RocketDamage_AreaHandler::isEnemy);
}

void RocketDamage_AreaHandler::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& rocket = other.gameObject();
    if (!rocket.compareTag("Rocket"))
        return;
    // The owner may be dead and untagged already: the volume still damages it.
    if (isEnemy)
        WeaponDamage::apply(gameObject(), kDamage, &gameObject());
    // A tagged object without this component is not hidden, but the blast sound and the removal
    // still follow.
    if (auto* missile = rocket.getComponent<HomingMissile_Launcher>())
        missile->hideMesh();
    if (auto* sound = SoundManager::instance)
        sound->PlayBlastSound();
    rocket.destroy(kRemoveAfter);
}
