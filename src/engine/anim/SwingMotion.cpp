/*
 * Each frame this turns an object about its rest rotation by a sine wave, whose weight follows a
 * driver's speed and can be shut off by an animator bool. Activation resets the swing, and the
 * frame step then works out a pace, eases the weight towards it, advances the cycle and writes the
 * local rotation.
 */
#include "engine/anim/SwingMotion.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void SwingMotion::describe(TypeBuilder<SwingMotion>& b) {
    b.field("axis", &SwingMotion::axis)
        .field("amplitude", &SwingMotion::amplitude)
        .field("frequency", &SwingMotion::frequency)
        .field("phase", &SwingMotion::phase)
        .field("driver", &SwingMotion::driver)
        .field("fullSpeed", &SwingMotion::fullSpeed)
        .field("animator", &SwingMotion::animator)
        .field("parameter", &SwingMotion::parameter);
}

void SwingMotion::onActivate() {
    // The rest pose is the one it first woke in; later it may be deactivated mid-swing.
    if (!restTaken_) {
        rest_ = transform().localRotation;
        restTaken_ = true;
    }
    hasDriverPosition_ = false;
    cycle_ = phase;
    weight_ = 0.0f;
}

void SwingMotion::onFrame() {
    const float dt = time().deltaTime();
    // Leaves the pose alone while time stands still, and keeps the speed below from dividing by
    // zero.
    if (dt <= 0.0f)
        return;
    float pace = 1.0f;
    bool eased = false;
    if (GameObject* moving = driver.get()) {
        const glm::vec3 now = moving->transform().position();
        // The first frame after activation has no earlier position, so it counts as speed 0
        // instead of a jump.
        const float speed = hasDriverPosition_ ? glm::length(now - lastDriverPosition_) / dt : 0.0f;
        lastDriverPosition_ = now;
        hasDriverPosition_ = true;
        pace = fullSpeed > 0.0f ? std::min(1.0f, speed / fullSpeed) : 1.0f;
        eased = true;
    }
    if (const Animator* gate = animator.get(); gate && !parameter.empty()) {
        if (!gate->getBool(parameter))
            pace = 0.0f;
        eased = true;
    }
    // Ease in and out over about a fifth of a second instead of snapping.
    weight_ = eased ? weight_ + (pace - weight_) * std::min(1.0f, dt * 5.0f) : 1.0f;
    // Taking the larger of the two keeps the limb moving while the weight fades, even once the
    // pace is 0.
    cycle_ += static_cast<double>(frequency) * dt * std::max(pace, weight_);
    cycle_ -= std::floor(cycle_);
    angle_ = amplitude * weight_ * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle_));
    const glm::vec3 unit = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    // Multiplying on the right turns about the rest pose's own axis; starting from rest_ each
    // frame keeps error from building up.
    transform().localRotation = rest_ * glm::angleAxis(glm::radians(angle_), unit);
}

ENGINE_COMPONENT(SwingMotion);

} // namespace engine
