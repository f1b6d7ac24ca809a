#pragma once

namespace engine {

class Engine;

// Fixed-step world of colliders and bodies.
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    // One fixed step of `dt` seconds of game time: moves bodies, reports triggers and collisions.
    void step(double dt);

private:
    Engine& engine_;
};

} // namespace engine
