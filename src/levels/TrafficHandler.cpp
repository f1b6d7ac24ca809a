/*
 * Hides civilians and cars according to the current level, in one routine with a wait between the
 * two steps. Car choices are positions in trafficCars, so reordering that list changes which cars
 * disappear.
 */
#include "levels/TrafficHandler.h"

#include "engine/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "state/GameConstants.h"

#include <string>

namespace {
constexpr double kThinningDelay = 5.0;
}

void TrafficHandler::onStart() {
    startRoutine("HandleTrafficCars", HandleTrafficCars());
}

engine::Routine TrafficHandler::HandleTrafficCars() {
    if (GameConstants::currentLevel == 10)
        for (const auto& civilian : civilians)
            engine::setActive(civilian, false);
    co_await engine::wait(kThinningDelay);
    // The level is read again after the wait, so the cars follow the value at that moment.
    switch (GameConstants::currentLevel) {
    case 0:
    case 9:
        // Keeps the first two cars: with five entries, 2, 3 and 4 are hidden.
        for (std::size_t entry = 2; entry < trafficCars.size(); ++entry)
            hideCar(entry);
        break;
    case 1:
        hideCar(0);
        hideCar(1);
        break;
    case 4:
        hideCar(3);
        break;
    case 6:
        hideCar(2);
        hideCar(3);
        hideCar(4);
        break;
    case 16:
        hideCar(2);
        break;
    default:
        break;
    }
}

void TrafficHandler::hideCar(std::size_t entry) {
    // The range test comes first, so a short list leads to the log line instead of an invalid
    // access.
    if (entry < trafficCars.size() && engine::setActive(trafficCars[entry], false))
        return;
    log().write(gameObject().path() + ": no traffic car at entry " + std::to_string(entry) +
                " to hide");
}

void TrafficHandler::describe(engine::TypeBuilder<TrafficHandler>& type) {
    type.field("trafficCars", &TrafficHandler::trafficCars)
        .field("civilians", &TrafficHandler::civilians);
}

ENGINE_COMPONENT(TrafficHandler);
