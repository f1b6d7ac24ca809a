#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

// Turns its object about the vertical axis while the player drags on the touch pad
// ("Horizontal_Touch"): positive input turns it the negative way. Only the yaw is set; the
// other fields are kept for the scene and drive nothing.
class screenRotation : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;
    glm::vec3 pivotOffset{0.0f, 1.0f, 0.0f};
    glm::vec3 camOffset{0.0f, 0.7f, -3.0f};
    float smooth = 10.0f;
    glm::vec3 aimPivotOffset{0.0f, 1.7f, -0.3f};
    glm::vec3 aimCamOffset{0.8f, 0.0f, -1.0f};
    float horizontalAimingSpeed = 40.0f; // degrees per second at full deflection
    float verticalAimingSpeed = 40.0f;
    float maxVerticalAngle = 30.0f;
    float flyMaxVerticalAngle = 60.0f;
    float minVerticalAngle = -60.0f;
    float mouseSensitivity = 0.3f;
    float sprintFOV = 100.0f;
    float angleH = 0.0f; // accumulated yaw, degrees
    float angleV = 0.0f;
    engine::Ref<engine::GameObject> cam; // its own object, set at creation
    glm::vec3 relCameraPos{0.0f};
    float relCameraPosMag = 0.0f;
    glm::vec3 smoothPivotOffset{0.0f};
    glm::vec3 smoothCamOffset{0.0f};
    glm::vec3 targetPivotOffset{0.0f};
    glm::vec3 targetCamOffset{0.0f};
    float defaultFOV = 0.0f;
    float targetFOV = 0.0f;
    float horizontalMovementValue = 0.0f; // the last touch-pad value used

    void onCreate() override;
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<screenRotation>& type);
};
