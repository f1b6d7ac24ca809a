/*
 * Turns the camera object left and right from touch input. onCreate stores the object and its
 * starting offsets; after that, onLateFrame adds each frame's input to angleH and writes the
 * resulting yaw to the object.
 */
#include "hud/screenRotation.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

ENGINE_COMPONENT(screenRotation);

void screenRotation::describe(engine::TypeBuilder<screenRotation>& t) {
    t.field("player", &screenRotation::player)
        .field("pivotOffset", &screenRotation::pivotOffset)
        .field("camOffset", &screenRotation::camOffset)
        .field("smooth", &screenRotation::smooth)
        .field("aimPivotOffset", &screenRotation::aimPivotOffset)
        .field("aimCamOffset", &screenRotation::aimCamOffset)
        .field("horizontalAimingSpeed", &screenRotation::horizontalAimingSpeed)
        .field("verticalAimingSpeed", &screenRotation::verticalAimingSpeed)
        .field("maxVerticalAngle", &screenRotation::maxVerticalAngle)
        .field("flyMaxVerticalAngle", &screenRotation::flyMaxVerticalAngle)
        .field("minVerticalAngle", &screenRotation::minVerticalAngle)
        .field("mouseSensitivity", &screenRotation::mouseSensitivity)
        .field("sprintFOV", &screenRotation::sprintFOV)
        .field("angleH", &screenRotation::angleH)
        .field("angleV", &screenRotation::angleV)
        .field("defaultFOV", &screenRotation::defaultFOV)
        .field("targetFOV", &screenRotation::targetFOV);
}

void screenRotation::onCreate() {
    cam = &gameObject();
    relCameraPos = transform().localPosition;
    relCameraPosMag = glm::length(relCameraPos);
    // The smoothed and target values start out equal to the configured offsets.
    smoothPivotOffset = targetPivotOffset = pivotOffset;
    smoothCamOffset = targetCamOffset = camOffset;
}

void screenRotation::onLateFrame() {
    const float h = std::clamp(engine().input().axis("Horizontal_Touch"), -1.0f, 1.0f);
    horizontalMovementValue = h;
    // Input is a turning speed, not an angle: 0.5 at 40 degrees per second adds 0.4 degrees in a
    // 0.02 s frame. Without input the angle holds.
    angleH += h * horizontalAimingSpeed * time().deltaTime();
    // Replaces the whole rotation on every frame, even without input, so pitch, roll or yaw set
    // elsewhere does not last.
    if (auto* turned = cam.get())
        turned->transform().setRotation(engine::quatFromEuler({0.0f, -angleH, 0.0f}));
}
