#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Shakes its object for a few frames around the pose it had when asked: the strength starts at
// `shakeIntensity` and loses `shakeDecay` every frame, so a shake lasts a number of frames, not
// seconds. The object keeps the last shaken pose.
class ShakeCamera : public engine::Component {
public:
    bool shakePosition = false;
    bool shakeRotation = false;
    float shakeIntensity = 0.5f;
    float shakeDecay = 0.02f; // above 0, or a shake would never end: checked at load
    glm::vec3 OriginalPos{0.0f};
    glm::quat OriginalRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool isShakeRunning = false;

    // Takes the current pose as the origin and starts a shake; a running shake goes on around
    // the new origin instead.
    void DoShake();

    static void describe(engine::TypeBuilder<ShakeCamera>& type);

private:
    engine::Routine ProcessShake();
    glm::vec3 pointInUnitSphere();
};
