/*
 * Tracks which clip is playing as an index into clips, with -1 for none, and advances its time
 * each frame until it runs out. A failed play() leaves the current clip running, and clipTime()
 * keeps its last value after an end or stop().
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-6; // frame deltas add up to a length only approximately
}

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& b) {
    b.field("clips", &ClipPlayer::clips)
        .field("lengths", &ClipPlayer::lengths)
        .op("play", &ClipPlayer::playNamed)
        .op("stop", &ClipPlayer::stop);
}

bool ClipPlayer::play(const std::string& name, float speed) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i] != name)
            continue;
        current_ = static_cast<int>(i);
        length_ = i < lengths.size() ? lengths[i] : 0.0;
        speed_ = speed;
        time_ = speed < 0 ? length_ : 0.0;
        return true;
    }
    log().write("ClipPlayer on " + gameObject().path() + ": no clip \"" + name + "\"");
    return false;
}

void ClipPlayer::stop() {
    current_ = -1;
}

bool ClipPlayer::isPlaying(const std::string& name) const {
    return current_ >= 0 && clips[current_] == name;
}

const std::string& ClipPlayer::playing() const {
    static const std::string none;
    return current_ >= 0 ? clips[current_] : none;
}

void ClipPlayer::onFrame() {
    if (current_ < 0)
        return;
    time_ += time().delta * speed_;
    // With length 1 and speed -1, time runs from 1 down and the clip ends at 0.000001 or below.
    const bool ended = speed_ >= 0 ? time_ + kEpsilon >= length_ : time_ - kEpsilon <= 0.0;
    // At speed 0 the clip holds its pose until stopped, even when its length is 0.
    if (ended && speed_ != 0.0f)
        current_ = -1;
}

ENGINE_COMPONENT(ClipPlayer);

} // namespace engine
