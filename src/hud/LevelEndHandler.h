#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class Image;
}

// The controls of the level-complete, level-fail and revive dialogs.
class LevelEndHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> revive_dilog;
    engine::Ref<engine::GameObject> levelFailDialogue;
    engine::Ref<engine::GameObject> robotSelection;
    engine::Ref<engine::GameObject> levelSelection;
    engine::Ref<engine::Image> timeFiller;

    using NextButtonPressed = engine::Channel<>;
    using RestartButtonPressed = engine::Channel<>;
    static inline NextButtonPressed OnNextPressed{"LevelEndHandler.OnNextPressed"};
    static inline RestartButtonPressed OnRestartPressed{"LevelEndHandler.OnRestartPressed"};

    void NextClicked();
    void RestartClicked();
    void HomeClicked();
    void WatchVideoClicked();
    void RewardedVideoComplete();

    void onActivate() override;
    void onDeactivate() override;
    static void describe(engine::TypeBuilder<LevelEndHandler>& type);

private:
    // A revive video that cannot be shown, or ends without a reward, gives the offer back.
    void RewardedVideoFailed();
    // Ends an open revive request; true when the offer it answered still stands.
    bool closeReviveRequest();
};
