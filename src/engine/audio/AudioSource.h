#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <string>

namespace engine {

// Plays one clip. Playback runs in real time at the pitch, as sound is not slowed by the time
// scale; a clip that does not loop ends after clipLength seconds. Deactivating stops it, and
// a playOnAwake source starts each time it becomes active.
class AudioSource : public Component {
public:
    static void describe(TypeBuilder<AudioSource>& b);

    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playOnAwake = false;
    float clipLength = 0.0f; // seconds; scene data, as headless runs decode no audio

    void play(); // from the beginning, also when paused
    void pause();
    void unpause();
    void stop();
    // The clip once more over whatever plays, at volume * volumeScale; isPlaying ignores it.
    void playOneShot(float volumeScale = 1.0f);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    double playbackTime() const { return time_; }
    // What has been played, for checks.
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    float lastOneShotVolume() const { return lastOneShotVolume_; }

    void onActivate() override;
    void onDeactivate() override { stop(); }
    void onFrame() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    float lastOneShotVolume_ = 0.0f;
};

} // namespace engine
