/*
 * Links the two volume sliders to the sound manager and handles the rate and back buttons. Values
 * flow in two directions: onStart copies the stored volumes onto the sliders, and later each
 * slider's change callback hands its new value to the manager. If there is no sound manager, the
 * sliders do nothing, but both buttons still work.
 */
#include "frontend/settings.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "frontend/OutsideLinks.h"

ENGINE_COMPONENT(settings);

void settings::describe(engine::TypeBuilder<settings>& t) {
    t.field("musicSlider", &settings::musicSlider)
        .field("soundSlider", &settings::soundSlider)
        .op("MusicSliderValueChanged", &settings::MusicSliderValueChanged)
        .op("SoundSliderValueChanged", &settings::SoundSliderValueChanged)
        .op("RateUsClicked", &settings::RateUsClicked)
        .op("BackButtonClicked", &settings::BackButtonClicked);
}

namespace {
void clickSound() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}
} // namespace

void settings::onStart() {
    auto* sound = SoundManager::instance;
    if (!sound)
        return;
    // The flag must cover both setValue calls: a change callback that fires from inside either one
    // sees it and returns early.
    placingSliders_ = true;
    if (auto* slider = musicSlider.get())
        slider->setValue(sound->musicValue);
    if (auto* slider = soundSlider.get())
        slider->setValue(sound->soundValue);
    placingSliders_ = false;
}

void settings::MusicSliderValueChanged() {
    auto* sound = SoundManager::instance;
    auto* slider = musicSlider.get();
    if (placingSliders_ || !sound || !slider)
        return;
    sound->musicValueChanged(slider->value());
}

void settings::SoundSliderValueChanged() {
    auto* sound = SoundManager::instance;
    auto* slider = soundSlider.get();
    if (placingSliders_ || !sound || !slider)
        return;
    sound->soundValueChanged(slider->value());
}

void settings::RateUsClicked() {
    clickSound();
    // Saved before the link opens, so the mark does not depend on what the player does there.
    prefs().setInt("RateUs", 1);
    OutsideLinks::open(engine().services(), OutsideLinks::Link::RateUs);
}

void settings::BackButtonClicked() {
    clickSound();
    engine().loadScene("GamePlay");
}
