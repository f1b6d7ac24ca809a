/*
 * Declares the objective dialog's component, whose scene references are bound by name in describe.
 * GpUiManager feeds it text, and it answers a click on OK through a static channel.
 */
#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// The objective dialog: shows the level's objective; its OK starts (or resumes) play.
class ObjectiveDialogueHandler : public engine::Component {
public:
    std::string objectiveText;
    engine::Ref<engine::Text> objectiveTextField;
    std::vector<engine::Ref<engine::GameObject>> commoncontrols;
    engine::Ref<engine::GameObject> citymap;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> tutorial1;

    using ShowGamePlayControls = engine::Channel<engine::GameObject*>;
    // Static, so listeners can subscribe without holding the dialog; the argument is the dialog's
    // own object.
    static inline ShowGamePlayControls ShowControls{"ObjectiveDialogueHandler.ShowControls"};

    void SetObjectiveText(std::string text);
    void OkButtonClicked();

    void onStart() override;
    static void describe(engine::TypeBuilder<ObjectiveDialogueHandler>& type);
};
