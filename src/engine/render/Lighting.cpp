/*
 * Describes the scene's light and fog settings to the component system and checks the sun's
 * direction, the fog distance and the window glow; the colours are accepted as they are.
 */
#include "engine/render/Lighting.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Lighting::validate(const Lighting& lighting, const ComponentCheck& check) {
    // Compares the squared length, which saves a square root: 1e-12 stands for a length of 1e-6. A
    // vector of length 0.001 squares to 1e-6 and passes, while a zero vector has no direction to
    // normalise.
    if (glm::dot(lighting.sunDirection, lighting.sunDirection) <= 1e-12f)
        check.fail("sunDirection", "the sun needs a direction (a vector longer than 0)");
    if (lighting.fogDistance < 0.0f)
        check.fail("fogDistance", "a fog distance is 0 (the far clip) or more");
    if (lighting.windowGlow < 0.0f || lighting.windowGlow > 1.0f)
        check.fail("windowGlow", "window glow lies between 0 (day) and 1 (night)");
}

void Lighting::describe(TypeBuilder<Lighting>& b) {
    b.field("sunDirection", &Lighting::sunDirection)
        .field("sunColor", &Lighting::sunColor)
        .field("skyAmbient", &Lighting::skyAmbient)
        .field("groundAmbient", &Lighting::groundAmbient)
        .field("zenithColor", &Lighting::zenithColor)
        .field("horizonColor", &Lighting::horizonColor)
        .field("fogColor", &Lighting::fogColor)
        .field("fogDistance", &Lighting::fogDistance)
        .field("windowGlow", &Lighting::windowGlow)
        .validate(&Lighting::validate)
        .op("setEnabled", &Component::setEnabled);
}

ENGINE_COMPONENT(Lighting);

} // namespace engine
