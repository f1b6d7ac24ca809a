#include "hud/ShakeCamera.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_COMPONENT(ShakeCamera);

void ShakeCamera::describe(engine::TypeBuilder<ShakeCamera>& t) {
    t.field("shakePosition", &ShakeCamera::shakePosition)
        .field("shakeRotation", &ShakeCamera::shakeRotation)
        .field("shakeIntensity", &ShakeCamera::shakeIntensity)
        .field("shakeDecay", &ShakeCamera::shakeDecay)
        .positive()
        .op("DoShake", &ShakeCamera::DoShake);
}

void ShakeCamera::DoShake() {
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    // An inactive camera cannot run the routine; the stored pose is all a call leaves then.
    if (isActiveAndEnabled())
        startRoutine("ProcessShake", ProcessShake());
}

engine::Routine ShakeCamera::ProcessShake() {
    if (isShakeRunning)
        co_return;
    isShakeRunning = true;
    // A decay set in code to 0 or less would never end the shake.
    const float decay = shakeDecay > 0.0f ? shakeDecay : 0.02f;
    float strength = shakeIntensity;
    while (strength > 0.0f) {
        if (shakePosition)
            transform().setPosition(OriginalPos + pointInUnitSphere() * strength);
        if (shakeRotation) {
            auto noise = [&] { return random().range(-strength, strength) * 0.2f; };
            glm::quat shaken = OriginalRot;
            shaken.x += noise();
            shaken.y += noise();
            shaken.z += noise();
            shaken.w += noise();
            // Noise on each component leaves it off unit length; a rotation must be a unit.
            const float length = glm::length(shaken);
            transform().setRotation(length > 0.0f ? shaken / length : OriginalRot);
        }
        strength -= decay;
        co_await engine::nextFrame();
    }
    isShakeRunning = false;
}

glm::vec3 ShakeCamera::pointInUnitSphere() {
    auto& draw = random();
    for (;;) {
        const glm::vec3 p(draw.range(-1.0f, 1.0f), draw.range(-1.0f, 1.0f),
                          draw.range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}
