/*
 * Turns the timer bar's fill into a text label each frame, reading both the bar and its drain rate
 * from the HUD.
 */
#include "hud/TimerReadout.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/GpUiManager.h"
#include "state/GameConstants.h"

#include <algorithm>
#include <cmath>

// A fill of 0.51 drained at 0.02 per second is 25.5 seconds and reads "26 s". The early return
// also avoids dividing by a zero rate.
std::string TimerReadout::secondsLeft(float fill, float ratePerSecond) {
    if (ratePerSecond <= 0.0f || fill <= 0.0f)
        return "0 s";
    // A hair below a whole second is that second: fill steps are float sums.
    const double seconds = std::ceil(static_cast<double>(fill) / ratePerSecond - 1e-4);
    return std::to_string(static_cast<long long>(std::max(seconds, 0.0))) + " s";
}

void TimerReadout::onFrame() {
    GpUiManager* manager = hud.get();
    engine::Text* text = label.get();
    if (!manager || !text)
        return;
    engine::Image* bar = manager->timerFiller.get();
    if (!bar || manager->currentLevelNumber() > GameConstants::TotalLevels) {
        // Clearing removes a time written earlier, which would otherwise stay on screen.
        text->text.clear();
        return;
    }
    text->text = secondsLeft(bar->fillAmount(), manager->timeDecreaseAmount);
}

void TimerReadout::describe(engine::TypeBuilder<TimerReadout>& type) {
    type.field("hud", &TimerReadout::hud)
        .required()
        .field("label", &TimerReadout::label)
        .required();
}

ENGINE_COMPONENT(TimerReadout);
