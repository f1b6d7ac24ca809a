#pragma once
#include <string_view>
#include <vector>

namespace window {

// A clip's samples, made from nothing but its name: the game ships no sound files.
struct SynthClip {
    std::vector<float> samples; // mono, within -1..1
    int sampleRate = 0;
    bool loops = false; // repeats without a seam: music, engines, alarms

    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0.0; }
};

// Picks a recipe from the words of a clip name ("miniGunFireSound": mini, gun, fire, sound)
// and renders it. The same name and length always give the same samples.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kMaxOneShotSeconds = 10.0f;

    // `clipLength` (seconds, 0 for unset) is the length of a one-shot clip; a loop keeps the
    // period of its recipe, as scene data gives looping sources an hour-long placeholder.
    static SynthClip make(std::string_view name, float clipLength, int sampleRate = kSampleRate);
    // The recipe the name selects, by its short name ("music", "gunshot", ...).
    static std::string_view recipeOf(std::string_view name);
};

} // namespace window
