#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// An ejected minigun shell: thrown out along its forward axis once, removed 0.5 s later.
class ShellRemover_Handler : public engine::Component {
public:
    static constexpr double kLifetime = 0.5;

    void onCreate() override;

    static void describe(engine::TypeBuilder<ShellRemover_Handler>& type);
};
