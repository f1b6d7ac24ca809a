#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <cstdint>

// Spins its object about its own vertical axis at a constant rate of game time.
class SimpleRotate : public engine::Component {
public:
    std::int32_t speed = 50; // degrees per second

    void onFrame() override;

    static void describe(engine::TypeBuilder<SimpleRotate>& type);
};
