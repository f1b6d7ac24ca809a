#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

class Animator;

// Swings its object to and fro about a local axis from the pose it had when activated: a limb
// of a walking figure. With a `driver`, it swings only while the driver moves, its pace and
// reach growing with the driver's speed up to `fullSpeed`, and settles back when it stops.
// With an `animator` and a `parameter`, it swings only while that bool parameter is set (a
// robot walks on the ground, not while it flies past).
class SwingMotion : public Component {
public:
    static void describe(TypeBuilder<SwingMotion>& b);

    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float amplitude = 30.0f; // degrees either side of the rest pose
    float frequency = 1.0f;  // whole swings a second at full pace
    float phase = 0.0f;      // where in its swing it starts, in swings (0.5: the other way)
    Ref<GameObject> driver;
    float fullSpeed = 1.5f; // the driver's speed, units a second, of the full swing
    Ref<Animator> animator;
    std::string parameter; // the bool of `animator` that lets it swing

    float angle() const { return angle_; } // degrees from the rest pose, as last set

    void onActivate() override;
    void onFrame() override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastDriverPosition_{0.0f};
    bool restTaken_ = false;
    bool hasDriverPosition_ = false;
    double cycle_ = 0.0; // swings done
    float weight_ = 0.0f;
    float angle_ = 0.0f;
};

} // namespace engine
