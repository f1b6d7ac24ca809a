/*
 * Carries out the three buttons of the about dialog, which scene bindings reach by the operation
 * names given in describe(). Each handler plays the click sound first, then loads a scene or opens
 * an outside link through the engine's services.
 */
#include "frontend/AboutUsHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "frontend/OutsideLinks.h"

ENGINE_COMPONENT(AboutUsHandler);

void AboutUsHandler::describe(engine::TypeBuilder<AboutUsHandler>& t) {
    t.op("BackButtonClicked", &AboutUsHandler::BackButtonClicked)
        .op("MoreAppsButton", &AboutUsHandler::MoreAppsButton)
        .op("PrivacyPolicy", &AboutUsHandler::PrivacyPolicy);
}

namespace {
// With no SoundManager instance the click is silent and the button still does its work.
void clickSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}
} // namespace

void AboutUsHandler::BackButtonClicked() {
    clickSound();
    engine().loadScene("GamePlay");
}

void AboutUsHandler::MoreAppsButton() {
    clickSound();
    OutsideLinks::open(engine().services(), OutsideLinks::Link::MoreGames);
}

void AboutUsHandler::PrivacyPolicy() {
    clickSound();
    OutsideLinks::open(engine().services(), OutsideLinks::Link::PrivacyPolicy);
}
