#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
class Slider;
}

// The settings dialog: the music and effects sliders, which the sound manager stores and applies
// at once, the rate control and Back, which reloads the scene into a fresh main menu.
class settings : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;

    void onStart() override;
    static void describe(engine::TypeBuilder<settings>& type);

    void MusicSliderValueChanged();
    void SoundSliderValueChanged();
    void RateUsClicked();
    void BackButtonClicked();

private:
    // Placing the sliders on the stored volumes is not a move: nothing is stored for it.
    bool placingSliders_ = false;
};
