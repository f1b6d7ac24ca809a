/*
 * Starts every particle system on its object, logs the source point and books the object's
 * removal, all in onStart.
 */
#include "platform/fx/MeteorShower.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

#include <cstdio>
#include <string>

glm::vec3 MeteorShower::sourcePoint() const {
    // The flag tells a point set at the world origin from none set.
    return hasSource_ ? sourcePoint_ : transform().position();
}

void MeteorShower::onStart() {
    playing_ = true;
    for (engine::ParticleSystem* meteors : gameObject().getComponents<engine::ParticleSystem>())
        meteors->play();
    char from[96];
    const glm::vec3 source = sourcePoint();
    // The size limit cuts the text of extreme coordinates instead of overrunning the buffer.
    std::snprintf(from, sizeof from, "%.2f, %.2f, %.2f", source.x, source.y, source.z);
    log().write("Meteor shower from " + std::string(from));
    gameObject().destroy(lifetime);
}

void MeteorShower::describe(engine::TypeBuilder<MeteorShower>& type) {
    type.field("lifetime", &MeteorShower::lifetime).positive();
}

ENGINE_COMPONENT(MeteorShower);
