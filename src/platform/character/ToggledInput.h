#pragma once

// A button input the game presses by toggling it (`input = !input`) and releases by toggling it
// again. Every press is counted, so a release and a new press within one frame still reach the
// controller that reads it.
class ToggledInput {
public:
    ToggledInput() = default;
    ToggledInput& operator=(bool held) {
        if (held && !held_)
            ++presses_;
        held_ = held;
        return *this;
    }
    operator bool() const { return held_; }
    bool operator!() const { return !held_; }

    // Lets go and takes back a press the reader has not seen yet.
    void withdrawPress() {
        held_ = false;
        if (presses_ > 0)
            --presses_;
    }

    // Presses since the last call.
    int takePresses() {
        const int count = presses_;
        presses_ = 0;
        return count;
    }

private:
    bool held_ = false;
    int presses_ = 0;
};
