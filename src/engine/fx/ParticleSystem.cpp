/*
 * Holds the emission switch and the settings of an effect, and describes them with their checks to
 * the component registry. No particle is simulated here: play() and stop() flip emitting_, which
 * the scene can also set as a field.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void ParticleSystem::validate(const ParticleSystem& system, const ComponentCheck& check) {
    if (system.rate < 0.0f)
        check.fail("rate", "a rate of emission is 0 or more");
    if (system.startSize < 0.0f || system.endSize < 0.0f)
        check.fail(system.startSize < 0.0f ? "startSize" : "endSize", "a size is 0 or more");
    if (system.maxParticles < 1)
        check.fail("maxParticles", "at least one particle");
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& b) {
    b.field("emitting", &ParticleSystem::emitting_)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("rate", &ParticleSystem::rate)
        .field("lifetime", &ParticleSystem::lifetime)
        .positive()
        .field("speed", &ParticleSystem::speed)
        .field("spread", &ParticleSystem::spread)
        .field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .validate(&ParticleSystem::validate)
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop);
}

void ParticleSystem::play() {
    emitting_ = true;
    // Counts calls, not changes of state, so playing an effect that already emits, or one on an
    // inactive object, adds one too.
    ++playCount_;
}

ENGINE_COMPONENT(ParticleSystem);

} // namespace engine
