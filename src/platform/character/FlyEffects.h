#pragma once

namespace platform {

// The flying effects of the body the character controller moves: on when it asks to take off,
// off when it asks to land. The game's component on the same body provides them.
class FlyEffects {
public:
    virtual ~FlyEffects() = default;

    virtual void SetFlyParticles(bool on) = 0;
};

} // namespace platform
