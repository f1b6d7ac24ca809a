/*
 * Declares the pause dialog's component, which reports clicks through two static channels.
 */
#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// The pause dialog's Resume, Restart and Home controls.
class PauseHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> jetmap;

    using RestartButtonPressed = engine::Channel<>;
    using ShowControls = engine::Channel<engine::GameObject*>;
    // Raised for Restart and for Home alike, so a listener has to tell them apart by other state
    // such as GameConstants::PlayLevel.
    static inline RestartButtonPressed OnRestartPressed{"PauseHandler.OnRestartPressed"};
    static inline ShowControls ShowGameControls{"PauseHandler.ShowGameControls"};

    void ResumeClicked();
    void RestartClicked();
    void HomeClicked();

    static void describe(engine::TypeBuilder<PauseHandler>& type);
};
