#pragma once
#include <algorithm>
#include <map>
#include <string>

namespace engine {

// Axis values and the back key as the platform reports them for the current frame.
class Input {
public:
    float axis(const std::string& name) const {
        auto it = axes_.find(name);
        return it == axes_.end() ? 0.0f : it->second;
    }
    // A movement axis as the controllers read it, whatever a device reported: -1 to 1.
    float movementAxis(const std::string& name) const {
        return std::clamp(axis(name), -1.0f, 1.0f);
    }
    void setAxis(const std::string& name, float value) { axes_[name] = value; }

    bool backHeld() const { return backHeld_; }
    bool backDown() const { return backDown_; } // went down this frame
    bool backUp() const { return backUp_; }     // went up this frame
    void setBack(bool held) {
        if (held && !backHeld_)
            backDown_ = true;
        if (!held && backHeld_)
            backUp_ = true;
        backHeld_ = held;
    }
    // Edges last one frame.
    void endFrame() { backDown_ = backUp_ = false; }

private:
    std::map<std::string, float> axes_;
    bool backHeld_ = false;
    bool backDown_ = false;
    bool backUp_ = false;
};

} // namespace engine
