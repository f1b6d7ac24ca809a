#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Euler angles in degrees, applied as roll (z), then pitch (x), then yaw (y).
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& rotation); // each angle in [0, 360)

// Position, rotation and scale of an object relative to its parent. Every object is one (a
// base of GameObject), so there is no transform without its object.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);

    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
    void setLocalEulerAngles(const glm::vec3& degrees) {
        localRotation = quatFromEuler(degrees);
        poseChanged();
    }
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 lossyScale() const;

    GameObject& gameObject() const;

private:
    friend class GameObject;
    friend class ColliderIndex;
    Transform() = default;

    // The setters report a move to the physics while a collider sits at or below the object,
    // so it can keep the world shapes of everything else.
    void poseChanged();
    bool poseWatched_ = false; // set by the physics; fills room the object had spare
};

} // namespace engine
