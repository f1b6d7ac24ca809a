#pragma once
#include "engine/Ref.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/ShapeContact.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class Engine;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject; // the collider's object
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Fixed-step world of the active colliders and bodies.
//
// A pair of colliders is reported only when at least one of them has an attached Rigidbody and
// they belong to different bodies. With a trigger among them it gets onTriggerEnter the first
// step it overlaps, onTriggerStay each later step it still does and onTriggerExit the step it
// stops; a collider deactivated in between ends its pairs with an exit at the next step, one
// destroyed ends them at once, while it is still alive. Pairs of solid colliders get
// onCollisionEnter once when contact begins, and a non-kinematic body is pushed out along the
// contact normal and loses the velocity it had into the contact.
// Reports go to every active component of both objects, each given the other collider; a
// handler may activate, deactivate or destroy anything.
// An object moved through its transform's setters is found where it is by the next query; one
// whose transform or collider fields are written directly, from the next step on.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // One fixed step of `dt` seconds of game time: integrate the bodies, find the overlapping
    // pairs, push bodies out of what they hit, then report exits, then enters, stays and
    // collision enters in the order the colliders were activated.
    void step(double dt);

    // Line tests over the active colliders: nearest hit first, triggers only when asked,
    // colliders on `ignore` and its descendants skipped. A ray starting inside a collider
    // does not hit it. A zero or non-finite direction, or a negative maximum, is logged.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kInfinity, bool includeTriggers = false,
                                      const GameObject* ignore = nullptr) const;
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kInfinity, bool includeTriggers = false,
                                       const GameObject* ignore = nullptr) const;
    // Active colliders touching the sphere, in activation order.
    std::vector<Ref<Collider>> overlapSphere(const glm::vec3& center, float radius,
                                             bool includeTriggers = false) const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Transform;

    using Hook = void (Component::*)(Collider&);
    using PairKey = std::pair<std::uint64_t, std::uint64_t>; // activation serials, older first
    struct Pair {
        Ref<Collider> a; // activated before b
        Ref<Collider> b;
        bool trigger = false;
    };
    struct Report {
        Pair pair;
        Hook hook;
    };
    // Two colliders in contact, `a` activated first.
    struct Touch {
        Collider* a;
        Collider* b;
        Rigidbody* bodyA;
        Rigidbody* bodyB;
        bool trigger;
        Contact contact;
    };

    // Lifecycle of the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void forgetCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void transformMoved(GameObject& object);

    void integrate(float dt);
    std::vector<Touch> findTouches() const;
    void separate(const Touch& touch);
    std::vector<Report> updatePairs(const std::vector<Touch>& touches);
    void queueExit(const Pair& pair);
    void deliverExits(const std::function<bool(const Pair&)>& which);
    void report(const Pair& pair, Hook hook);
    void tell(const Ref<Collider>& self, const Ref<Collider>& other, Hook hook);
    bool validRay(const glm::vec3& direction, float maxDistance, const char* query) const;
    // Whether a line test looks at the collider at all.
    static bool rayConsiders(const Collider& collider, bool includeTriggers,
                             const GameObject* ignore);

    Engine& engine_;
    mutable ColliderIndex index_; // queries bring it up to date first
    std::vector<Ref<Rigidbody>> bodies_;
    std::map<PairKey, Pair> pairs_; // overlapping as of the last step
    std::vector<Pair> exits_;       // trigger pairs whose exit is not yet reported
    std::uint64_t nextColliderId_ = 1;
    bool stepping_ = false;
};

} // namespace engine
