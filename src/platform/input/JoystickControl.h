#pragma once

namespace platform {

// An on-screen stick the game can let go of for the player, as if the finger were lifted: the
// movement it feeds drops to nothing at once.
class JoystickControl {
public:
    virtual ~JoystickControl() = default;

    virtual void Release() = 0;
    virtual bool held() const = 0;
};

} // namespace platform
