#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

class TutorialHandler;

// A walk point of the tutorial: the player's first arrival ends the joystick stage, or, on the
// last point, reaches the tutorial's final point.
class TutorialWalkPoint : public engine::Component {
public:
    bool once = false;
    engine::Ref<TutorialHandler> tutorialHandler;
    bool isLevelComplete = false; // the tutorial's last point

    static void describe(engine::TypeBuilder<TutorialWalkPoint>& type);

    void onTriggerEnter(engine::Collider& other) override;
};
