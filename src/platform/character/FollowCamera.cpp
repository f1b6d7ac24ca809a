#include "platform/character/FollowCamera.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

void FollowCamera::SetVerticalLimits(int minimum, int maximum) {
    yMinLimit = minimum;
    yMaxLimit = maximum;
    clampPitch();
}

void FollowCamera::Rotate(float yawDelta, float pitchDelta) {
    // Keeps yaw within -180..180: 170 plus 20 becomes -170.
    yaw = std::remainder(yaw + yawDelta, 360.0f);
    pitch += pitchDelta;
    clampPitch();
}

// Equal limits pin the pitch: with 5 and 5, a pitch of 10 becomes 5.
void FollowCamera::clampPitch() {
    // Limits given the wrong way round still give a usable range.
    const float low = static_cast<float>(std::min(yMinLimit, yMaxLimit));
    const float high = static_cast<float>(std::max(yMinLimit, yMaxLimit));
    pitch = std::clamp(pitch, low, high);
}

glm::vec3 FollowCamera::forwardOnGround() const {
    const float radians = glm::radians(yaw);
    // Yaw 0 looks along +Z and yaw 90 along +X, matching the atan2(x, z) in onLateFrame.
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

void FollowCamera::onActivate() {
    // A body shown in the middle of a frame is drawn before its first late step: the camera
    // must already be behind it, not where it was left (or at the origin).
    place();
}

void FollowCamera::onLateFrame() {
    place();
}

void FollowCamera::place() {
    engine::GameObject* followed = target ? target.get() : &gameObject();
    // On the body itself it moves only the camera object it is given.
    engine::GameObject* moved = cameraObject                ? cameraObject.get()
                                : followed != &gameObject() ? &gameObject()
                                                            : nullptr;
    clampPitch();
    if (followHeading) {
        const glm::vec3 heading = followed->transform().forward();
        if (heading.x * heading.x + heading.z * heading.z > 1e-6f)
            yaw = glm::degrees(std::atan2(heading.x, heading.z));
    }
    const glm::quat view = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    const glm::vec3 focus = followed->transform().position() + glm::vec3(0.0f, height, 0.0f);
    if (!moved)
        return;
    moved->transform().setPosition(focus - view * glm::vec3(0.0f, 0.0f, distance));
    moved->transform().setRotation(view);
}

void FollowCamera::describe(engine::TypeBuilder<FollowCamera>& type) {
    type.field("target", &FollowCamera::target)
        .field("cameraObject", &FollowCamera::cameraObject)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("yMinLimit", &FollowCamera::yMinLimit)
        .field("yMaxLimit", &FollowCamera::yMaxLimit)
        .field("yaw", &FollowCamera::yaw)
        .field("pitch", &FollowCamera::pitch)
        .field("followHeading", &FollowCamera::followHeading);
}

ENGINE_COMPONENT(FollowCamera);
