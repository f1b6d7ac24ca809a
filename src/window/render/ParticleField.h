#pragma once
#include "engine/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <unordered_map>
#include <vector>

namespace engine {
class ParticleSystem;
} // namespace engine

namespace window {

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age = 0.0f;
    float life = 1.0f;
};

// One particle system's particles. Visual only: it draws from its own generator, never the
// engine's, so a game replays the same however the picture moves.
class ParticleEmitter {
public:
    explicit ParticleEmitter(std::uint32_t seed) : random_(seed) {}

    // Ages and moves the particles by `seconds` and, while the system emits, adds new ones at
    // its object's position heading along its up axis.
    void update(const engine::ParticleSystem& system, float seconds);
    const std::vector<Particle>& particles() const { return particles_; }

private:
    float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

    std::minstd_rand random_;
    std::vector<Particle> particles_;
    float owed_ = 0.0f; // fraction of a particle carried to the next update
};

// The emitters of the systems on screen: made when a system first shows, dropped with their
// particles when it stops showing (hidden or freed).
class ParticleField {
public:
    void update(const std::vector<const engine::ParticleSystem*>& systems, float seconds);

    struct Entry {
        engine::Ref<const engine::ParticleSystem> system;
        const engine::ParticleSystem* drawn = nullptr; // nullptr once gone or hidden
        ParticleEmitter emitter;
    };
    const std::unordered_map<const void*, Entry>& entries() const { return entries_; }
    std::size_t particleCount() const;

private:
    std::unordered_map<const void*, Entry> entries_;
    std::uint32_t nextSeed_ = 1;
};

} // namespace window
