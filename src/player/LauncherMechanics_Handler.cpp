/*
 * Turns a press into two independent routines: one gives the rocket control back after the lock
 * time, the other plays the launch sound and builds the rocket a frame later.
 */
#include "player/LauncherMechanics_Handler.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"

ENGINE_COMPONENT(LauncherMechanics_Handler);

void LauncherMechanics_Handler::describe(engine::TypeBuilder<LauncherMechanics_Handler>& t) {
    t.field("rocketSpawn_Point", &LauncherMechanics_Handler::rocketSpawn_Point)
        .required()
        .field("rocket", &LauncherMechanics_Handler::rocket)
        .required()
        .op("rocketLauncher_Clicked", &LauncherMechanics_Handler::rocketLauncher_Clicked);
}

void LauncherMechanics_Handler::rocketLauncher_Clicked() {
    if (!SetRocketButton.empty())
        SetRocketButton.raise(false);
    // Each press has its own unlock timer.
    startRoutine(unlock());
    startRoutine(launch());
}

engine::Routine LauncherMechanics_Handler::unlock() {
    // The lock counts from the press, so a press at 2 s unlocks at 12 s, whether or not launch
    // could build a rocket.
    co_await engine::wait(kLockSeconds);
    if (!SetRocketButton.empty())
        SetRocketButton.raise(true);
}

engine::Routine LauncherMechanics_Handler::launch() {
    if (auto* sound = SoundManager::instance)
        sound->SetRocketFiredSound(true);
    co_await engine::nextFrame();
    auto* spawn = rocketSpawn_Point.get();
    // Checked after the wait, because the spawn point may have gone during that frame.
    if (!spawn || !rocket)
        co_return;
    // Built at the template's own pose, so it keeps the template's rotation, then moved.
    auto& copy = engine::instantiate(engine(), rocket);
    copy.transform().setPosition(spawn->transform().position());
}
