#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <cstddef>
#include <vector>

// Thins the live city traffic for the levels that need the streets clearer: hides the
// pedestrians of level 10 at once and, 5 s in, the traffic cars each level names by position.
class TrafficHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> trafficCars;
    std::vector<engine::Ref<engine::GameObject>> civilians;

    static void describe(engine::TypeBuilder<TrafficHandler>& type);

    void onStart() override;

private:
    engine::Routine HandleTrafficCars();
    void hideCar(std::size_t entry);
};
