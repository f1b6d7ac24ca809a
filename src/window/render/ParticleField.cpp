/*
 * Simulates particles on the CPU. ParticleField keeps one emitter for each system in the list it
 * is given, and an emitter moves and expires its particles before adding new ones and trimming to
 * the cap. A system left out of one update loses its entry, and its particles start afresh when it
 * returns.
 */
#include "window/render/ParticleField.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace window {

void ParticleEmitter::update(const engine::ParticleSystem& system, float seconds) {
    seconds = std::max(seconds, 0.0f);
    const glm::vec3 pull(0.0f, -system.gravity, 0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so the step already moves with the new speed.
        p.velocity += pull * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!system.isEmitting()) {
        // The leftover fraction is dropped so that it does not count when emission resumes; living
        // particles have already been moved above.
        owed_ = 0.0f;
        return;
    }
    // Carries fractions between updates: a rate of 10 over 0.25 s owes 2.5, so 2 are born and 0.5
    // stays; the next such step owes 3 and all 3 are born.
    owed_ += system.rate * seconds;
    const auto count = static_cast<int>(owed_);
    owed_ -= static_cast<float>(count);
    const engine::Transform& at = system.transform();
    const glm::vec3 origin = at.position();
    const glm::quat turn = at.rotation();
    // Measured from the up axis: 0 sends everything straight along it, 180 covers the whole
    // sphere.
    const float spread = glm::radians(std::clamp(system.spread, 0.0f, 180.0f));
    for (int i = 0; i < count; ++i) {
        // A direction in the cone round the up axis, uniform over the cone's cap.
        const float cosAngle = 1.0f - unit() * (1.0f - std::cos(spread));
        // Rounding could push the difference just below zero, and its root would be NaN.
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        const float around = unit() * glm::two_pi<float>();
        const glm::vec3 local(sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around));
        Particle p;
        p.velocity = turn * local * system.speed * (0.75f + 0.5f * unit());
        // Spread over the update so a burst does not start as one blob.
        const float head = unit() * seconds;
        // Age and position advance by the same amount, as if the particle had been born earlier in
        // this step.
        p.age = head;
        p.position = origin + p.velocity * head;
        p.life = system.lifetime * (0.8f + 0.4f * unit());
        particles_.push_back(p);
    }
    // At least one particle is allowed even when `maxParticles` is zero or negative. New ones are
    // appended and expiry keeps the order, so 130 particles under a cap of 100 lose the first 30.
    const auto cap = static_cast<std::size_t>(std::max(system.maxParticles, 1));
    if (particles_.size() > cap) // the oldest come first
        particles_.erase(particles_.begin(),
                         particles_.begin() + static_cast<std::ptrdiff_t>(particles_.size() - cap));
}

void ParticleField::update(const std::vector<const engine::ParticleSystem*>& systems,
                           float seconds) {
    // Clears the mark on every entry; the loop sets it again for listed systems, and entries still
    // unmarked at the end are erased.
    for (auto& [key, entry] : entries_)
        entry.drawn = nullptr;
    for (const engine::ParticleSystem* system : systems) {
        auto it = entries_.find(system);
        // The same address may hold a new system after the old one was freed.
        if (it != entries_.end() && !it->second.system) {
            // Erasing the stale entry makes the insertion below start with an empty emitter and a
            // new seed.
            entries_.erase(it);
            it = entries_.end();
        }
        if (it == entries_.end())
            it = entries_
                     .emplace(system, Entry{engine::Ref<const engine::ParticleSystem>(system),
                                            nullptr, ParticleEmitter(nextSeed_++)})
                     .first;
        it->second.drawn = system;
        // Runs once per appearance in the list, so a system listed twice would advance twice as
        // fast.
        it->second.emitter.update(*system, seconds);
    }
    // Hidden or freed systems show no more particles.
    std::erase_if(entries_, [](const auto& item) { return item.second.drawn == nullptr; });
}

std::size_t ParticleField::particleCount() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : entries_)
        count += entry.emitter.particles().size();
    return count;
}

} // namespace window
