#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

// Follow camera of the robot: orbits its target at a distance, looking at it; the pitch stays
// inside the whole-degree vertical limits, which the game changes while flying.
class FollowCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target; // the body followed; none: this object
    engine::Ref<engine::GameObject>
        cameraObject; // the camera moved; none: this object, unless followed
    float distance = 8.0f;
    float height = 2.0f;
    int yMinLimit = 5; // degrees of pitch
    int yMaxLimit = 5;
    float yaw = 0.0f;          // degrees around the world up axis
    float pitch = 10.0f;       // degrees, kept inside the limits
    bool followHeading = true; // the view turns with the followed body

    void SetVerticalLimits(int minimum, int maximum);
    // Turns the view by a touch drag (degrees).
    void Rotate(float yawDelta, float pitchDelta);
    // Heading of the view on the ground plane, for the movement inputs.
    glm::vec3 forwardOnGround() const;

    static void describe(engine::TypeBuilder<FollowCamera>& type);

    void onActivate() override;
    void onLateFrame() override;

private:
    void clampPitch();
    void place();
};
