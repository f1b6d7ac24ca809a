/*
 * Simulates playback as a clock, with two flags and counters but no sound output. play(), pause()
 * and stop() keep the rule that paused_ is set only while playing_ is, and onFrame() advances the
 * time and ends or wraps the clip.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"

#include <cmath>

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("clipLength", &AudioSource::clipLength)
        .op("play", &AudioSource::play)
        .op("pause", &AudioSource::pause)
        .op("unpause", &AudioSource::unpause)
        .op("stop", &AudioSource::stop)
        .op("playOneShot", &AudioSource::playOneShot);
}

void AudioSource::play() {
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    ++playCount_;
}

void AudioSource::pause() {
    // Without this test a stopped source could be left paused.
    if (playing_)
        paused_ = true;
}

void AudioSource::unpause() {
    paused_ = false;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::playOneShot(float volumeScale) {
    ++oneShotCount_;
    lastOneShotVolume_ = volume * volumeScale;
}

void AudioSource::onActivate() {
    if (playOnAwake)
        play();
}

void AudioSource::onFrame() {
    if (!isPlaying())
        return;
    time_ += time().unscaledDelta * std::fabs(pitch);
    if (time_ + 1e-6 < clipLength)
        return;
    // The remainder carries the overshoot into the next round: 2.03 s of a 2 s clip becomes 0.03.
    // A looping clip of length 0 skips both branches and plays on, which also avoids fmod by zero.
    if (loop && clipLength > 0)
        time_ = std::fmod(time_, static_cast<double>(clipLength));
    else if (!loop)
        stop();
}

ENGINE_COMPONENT(AudioSource);

} // namespace engine
