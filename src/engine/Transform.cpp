/*
 * Converts an object's local position, rotation and scale to world space and back. World values
 * are computed on demand by climbing the parent chain recursively, so a query costs more the
 * deeper the object sits. The setters bring a world value into the parent's space, store it
 * locally, then report the change to physics if the pose is watched.
 */
#include "engine/Transform.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {
float wrapDegrees(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 after the addition above; this
    // folds it to 0, keeping results below 360.
    if (wrapped >= 359.9995f)
        wrapped = 0.0f;
    return wrapped;
}
const Transform* parentTransform(const GameObject& object) {
    const GameObject* parent = object.parent();
    return parent ? &parent->transform() : nullptr;
}
} // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Roll about z acts first, then pitch about x, then yaw about y; eulerFromQuat must extract in
    // the same order.
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

GameObject& Transform::gameObject() const {
    // Valid only because a Transform is a base part of its GameObject; a standalone one must not
    // get here.
    return static_cast<GameObject&>(const_cast<Transform&>(*this));
}

glm::vec3 Transform::position() const {
    const Transform* parent = parentTransform(gameObject());
    return parent ? parent->transformPoint(localPosition) : localPosition;
}

glm::quat Transform::rotation() const {
    const Transform* parent = parentTransform(gameObject());
    return parent ? parent->rotation() * localRotation : localRotation;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* parent = parentTransform(gameObject());
    localPosition = parent ? parent->inverseTransformPoint(world) : world;
    poseChanged();
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* parent = parentTransform(gameObject());
    // Undoes the parent's rotation on the left, so that rotation() multiplies back to `world`.
    localRotation = parent ? glm::inverse(parent->rotation()) * world : world;
    poseChanged();
}

void Transform::poseChanged() {
    if (poseWatched_)
        gameObject().engine().physics().transformMoved(gameObject());
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                      glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    const Transform* parent = parentTransform(gameObject());
    return parent ? parent->localToWorld() * local : local;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    // Needs a nonzero scale on every axis up the chain, or the matrix has no inverse.
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform(gameObject());
    // Multiplies per axis and ignores rotation, so it is inexact under a rotated child of an
    // unevenly scaled parent.
    return parent ? parent->lossyScale() * localScale : localScale;
}

} // namespace engine
