#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {
class GameObject;
}

// Puts its camera at the current level's start view when the level opens, so the picture
// frames the start from above until a form's own camera takes over.
class StartView : public engine::Component {
public:
    // One pose per level number; a level without one leaves the camera where it is.
    std::vector<engine::Ref<engine::GameObject>> views;

    static void describe(engine::TypeBuilder<StartView>& type);

    void onActivate() override;
};
