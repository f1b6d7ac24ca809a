/*
 * Plays a timed background sequence behind the menu, and offers the welcome bonus while
 * "welcomeBonus" is absent or 0; this code reads that key but does not write it.
 */
#include "frontend/MainMenuLive.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"

ENGINE_COMPONENT(MainMenuLive);

void MainMenuLive::describe(engine::TypeBuilder<MainMenuLive>& t) {
    t.field("groundcam", &MainMenuLive::groundcam)
        .field("flyingcar", &MainMenuLive::flyingcar)
        .field("welcome_bonus", &MainMenuLive::welcome_bonus);
}

void MainMenuLive::onStart() {
    if (prefs().getInt("welcomeBonus", 0) == 0)
        if (auto* bonus = welcome_bonus.get())
            bonus->setActive(true);
    startRoutine(Background());
}

engine::Routine MainMenuLive::Background() {
    // Counted from the start, the camera comes on at 7 s, the car at 8.5 s, and the car's roll is
    // zeroed at 14.5 s. Each reference is fetched again after its wait, so an object gone by then
    // is skipped.
    co_await engine::wait(7.0);
    if (auto* cam = groundcam.get())
        cam->setActive(true);
    co_await engine::wait(1.5);
    if (auto* car = flyingcar.get())
        car->setActive(true);
    co_await engine::wait(6.0);
    if (auto* car = flyingcar.get()) {
        const glm::vec3 euler = car->transform().eulerAngles();
        car->transform().setLocalEulerAngles({euler.x, euler.y, 0.0f});
    }
    co_await engine::wait(3.0);
}
