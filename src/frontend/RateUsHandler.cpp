/*
 * Answers the rate-us prompt's three buttons, each of which closes it. Rate and Never store
 * "RateUs" as 1, which MainMenuHandler tests before it opens the prompt; Not now leaves the key
 * alone, so the menu's start counter decides when to ask again.
 */
#include "frontend/RateUsHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "frontend/OutsideLinks.h"

ENGINE_COMPONENT(RateUsHandler);

void RateUsHandler::describe(engine::TypeBuilder<RateUsHandler>& t) {
    t.op("RateUsClicked", &RateUsHandler::RateUsClicked)
        .op("NotNowClicked", &RateUsHandler::NotNowClicked)
        .op("NeverClicked", &RateUsHandler::NeverClicked);
}

namespace {
void clickSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}
} // namespace

void RateUsHandler::RateUsClicked() {
    clickSound();
    // Stored before the link opens, so the answer counts whether or not the address could be
    // opened.
    prefs().setInt("RateUs", 1);
    OutsideLinks::open(engine().services(), OutsideLinks::Link::RateUs);
    gameObject().setActive(false);
}

void RateUsHandler::NotNowClicked() {
    clickSound();
    gameObject().setActive(false);
}

void RateUsHandler::NeverClicked() {
    prefs().setInt("RateUs", 1);
    clickSound();
    gameObject().setActive(false);
}
