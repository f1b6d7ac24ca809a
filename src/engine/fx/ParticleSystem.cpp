#include "engine/fx/ParticleSystem.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& b) {
    b.field("emitting", &ParticleSystem::emitting_)
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop);
}

void ParticleSystem::play() {
    emitting_ = true;
    ++playCount_;
}

ENGINE_COMPONENT(ParticleSystem);

} // namespace engine
