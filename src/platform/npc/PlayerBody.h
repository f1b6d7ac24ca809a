#pragma once

namespace platform {

// Marks the body an NPC's shot can hurt: a shot counts only on a collider tagged "Player" whose
// object carries a component of this kind (the robot's; the car and the jet carry none).
class PlayerBody {
public:
    virtual ~PlayerBody() = default;
};

} // namespace platform
