#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

// The robot's rocket launcher: one rocket per press, then the rocket control is locked for 10 s
// by SetRocketButton(false) and unlocked by SetRocketButton(true). The launcher does not refuse
// presses itself; the locked control keeps them from arriving.
class LauncherMechanics_Handler : public engine::Component {
public:
    static constexpr double kLockSeconds = 10.0;

    engine::Ref<engine::GameObject> rocketSpawn_Point;
    engine::TemplateRef rocket; // rockets take its rotation

    using SetRocketFireButton = engine::Channel<bool>;
    static inline SetRocketFireButton SetRocketButton{"LauncherMechanics_Handler.SetRocketButton"};

    void rocketLauncher_Clicked();

    static void describe(engine::TypeBuilder<LauncherMechanics_Handler>& type);

private:
    engine::Routine unlock();
    engine::Routine launch();
};
