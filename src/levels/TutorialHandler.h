#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The tutorial of the controls: announces its end and takes the joystick away.
class TutorialHandler : public engine::Component {
public:
    using LevelComplete = engine::Channel<>;
    using JoyStickManager = engine::Channel<>;
    static inline LevelComplete LevelCompleteHandler{"TutorialHandler.LevelCompleteHandler"};
    static inline JoyStickManager DisableJoyStick{"TutorialHandler.DisableJoyStick"};

    static void describe(engine::TypeBuilder<TutorialHandler>& type);
};
