#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

// The final spot of a transport level: the first time the player arrives it takes the controls
// away from the arriving body and announces the completion 2 s later (game time).
class FinalSpotHandler : public engine::Component {
public:
    bool once = false;

    using LevelComplete = engine::Channel<>;
    static inline LevelComplete LevelCompleteHandler{"FinalSpotHandler.LevelCompleteHandler"};

    static void describe(engine::TypeBuilder<FinalSpotHandler>& type);

    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine complete();
};
