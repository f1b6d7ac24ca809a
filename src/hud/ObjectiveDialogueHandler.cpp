/*
 * Fills the objective dialog and starts play when its OK button is clicked. The text arrives
 * through SetObjectiveText, normally from GpUiManager after it has activated the dialog. OK
 * restores the time scale, announces itself on ShowControls, switches the common controls on and,
 * on levels 0 and 1, opens a tutorial overlay the first time.
 */
#include "hud/ObjectiveDialogueHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "state/GameConstants.h"

ENGINE_COMPONENT(ObjectiveDialogueHandler);

void ObjectiveDialogueHandler::describe(engine::TypeBuilder<ObjectiveDialogueHandler>& t) {
    t.field("objectiveText", &ObjectiveDialogueHandler::objectiveText)
        .field("objectiveTextField", &ObjectiveDialogueHandler::objectiveTextField)
        .field("commoncontrols", &ObjectiveDialogueHandler::commoncontrols)
        .field("citymap", &ObjectiveDialogueHandler::citymap)
        .field("tutorial", &ObjectiveDialogueHandler::tutorial)
        .field("tutorial1", &ObjectiveDialogueHandler::tutorial1)
        .op("OkButtonClicked", &ObjectiveDialogueHandler::OkButtonClicked);
}

void ObjectiveDialogueHandler::onStart() {
    // Only the first opening in a scene plays the sound; later openings find it started.
    if (auto* sound = SoundManager::instance)
        sound->PlayDialogueBoxSound();
}

void ObjectiveDialogueHandler::SetObjectiveText(std::string text) {
    objectiveText = std::move(text);
    // The text is kept in objectiveText even when no field is set to display it.
    if (auto* field = objectiveTextField.get())
        field->text = objectiveText;
}

void ObjectiveDialogueHandler::OkButtonClicked() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
    time().scale = 1.0;
    ShowControls.raise(&gameObject());
    for (const auto& control : commoncontrols)
        if (auto* c = control.get())
            c->setActive(true);
    // Shows an overlay only while its saved key is 0, then stores 1. The key is stored even if the
    // overlay reference is empty, so that chance counts as used.
    auto showOnce = [this](const char* key, engine::Ref<engine::GameObject>& overlay) {
        if (prefs().getInt(key, 0) != 0)
            return;
        if (auto* o = overlay.get())
            o->setActive(true);
        prefs().setInt(key, 1);
    };
    if (GameConstants::currentLevel == 0)
        showOnce("okTutorial", tutorial);
    if (GameConstants::currentLevel == 1)
        showOnce("okTutorial1", tutorial1);
}
