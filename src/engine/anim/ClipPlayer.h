#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <string>
#include <vector>

namespace engine {

// Plays named legacy clips one at a time. A clip runs for its length in game time divided by
// the speed; a negative speed plays it backwards from its end. Time runs while it is active.
class ClipPlayer : public Component {
public:
    static void describe(TypeBuilder<ClipPlayer>& b);

    std::vector<std::string> clips;
    std::vector<float> lengths; // seconds, by position in clips; a clip without one is 0 long

    // Starts the clip from its beginning; false (and a log line) for a clip it does not have.
    bool play(const std::string& name, float speed = 1.0f);
    void stop();
    bool isPlaying() const { return current_ >= 0; }
    bool isPlaying(const std::string& name) const;
    const std::string& playing() const; // empty when none is
    double clipTime() const { return time_; }

    void onFrame() override;

private:
    void playNamed(std::string name) { play(name); }

    int current_ = -1;
    double time_ = 0.0;
    double length_ = 0.0;
    float speed_ = 1.0f;
};

} // namespace engine
