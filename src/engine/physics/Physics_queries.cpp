/*
 * Answers ray and sphere queries against the registered colliders. The ray queries check their
 * input, normalize the direction and test the world shape of each eligible collider; one collects
 * and sorts all hits, the other keeps only the nearest. The sphere query compares bounds before it
 * runs the exact overlap test. Unusable input is logged and gives an empty result.
 */
#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {
namespace {
// Walks up the parents and counts the root itself, so ignoring an object in a ray query also
// ignores the colliders on its descendants.
bool isUnder(const GameObject& object, const GameObject* root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == root)
            return true;
    return false;
}
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

bool Physics::validRay(const glm::vec3& direction, float maxDistance, const char* query) const {
    const float length = glm::length(direction);
    // The negated comparison also catches a NaN length. Infinite components need the finite test,
    // because their length is large enough to pass but normalizing them gives NaN.
    if (!finite(direction) || !(length > 1e-12f)) {
        std::ostringstream line;
        line << "Physics." << query << ": direction (" << direction.x << ", " << direction.y << ", "
             << direction.z << ") has no usable length; nothing hit";
        engine_.log().write(line.str());
        return false;
    }
    // NaN needs its own test because it compares false with everything. Positive infinity passes
    // and means a ray without an end.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        std::ostringstream line;
        line << "Physics." << query << ": maximum distance " << maxDistance
             << " is not usable; nothing hit";
        engine_.log().write(line.str());
        return false;
    }
    return true;
}

void Physics::forEachRayCandidate(bool includeTriggers, const GameObject* ignore,
                                  const std::function<void(Collider&)>& visit) const {
    for (const auto& ref : colliders_) {
        Collider* collider = ref.get();
        if (!collider || (collider->isTrigger && !includeTriggers))
            continue;
        if (ignore && isUnder(collider->gameObject(), ignore))
            continue;
        visit(*collider);
    }
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, bool includeTriggers,
                                            const GameObject* ignore) const {
    std::vector<RaycastHit> hits;
    if (!validRay(direction, maxDistance, "raycastAll"))
        return hits;
    // The shape tests measure distance in multiples of the direction, so it must have unit length:
    // with (0, 0, 5) a wall 10 away would otherwise be reported at 2.
    const glm::vec3 unit = glm::normalize(direction);
    forEachRayCandidate(includeTriggers, ignore, [&](Collider& collider) {
        if (const auto hit = raycastShape(collider.worldShape(), origin, unit, maxDistance))
            hits.push_back({Ref<Collider>(&collider), Ref<GameObject>(&collider.gameObject()),
                            hit->point, hit->distance, hit->normal});
    });
    // Stable: equal distances keep activation order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance;
    });
    return hits;
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, bool includeTriggers,
                                           const GameObject* ignore) const {
    if (!validRay(direction, maxDistance, "raycast"))
        return std::nullopt;
    const glm::vec3 unit = glm::normalize(direction);
    std::optional<RaycastHit> nearest;
    forEachRayCandidate(includeTriggers, ignore, [&](Collider& collider) {
        // The best distance so far becomes the limit for the next shape, so farther colliders are
        // rejected inside the shape test.
        const float limit = nearest ? nearest->distance : maxDistance;
        const auto hit = raycastShape(collider.worldShape(), origin, unit, limit);
        // A shape exactly at the limit is still returned as a hit; the strict comparison lets the
        // collider visited first win a tie.
        if (hit && (!nearest || hit->distance < nearest->distance))
            nearest = RaycastHit{Ref<Collider>(&collider), Ref<GameObject>(&collider.gameObject()),
                                 hit->point, hit->distance, hit->normal};
    });
    return nearest;
}

std::vector<Ref<Collider>> Physics::overlapSphere(const glm::vec3& center, float radius,
                                                  bool includeTriggers) const {
    std::vector<Ref<Collider>> found;
    // A radius of 0 is allowed and probes a single point.
    if (!finite(center) || std::isnan(radius) || radius < 0.0f) {
        std::ostringstream line;
        line << "Physics.overlapSphere: centre (" << center.x << ", " << center.y << ", "
             << center.z << ") or radius " << radius << " is not usable; nothing found";
        engine_.log().write(line.str());
        return found;
    }
    const Shape probe = Sphere{center, radius};
    const Aabb probeBounds = bounds(probe);
    for (const auto& ref : colliders_) {
        Collider* collider = ref.get();
        if (!collider || (collider->isTrigger && !includeTriggers))
            continue;
        const Shape shape = collider->worldShape();
        // Both tests use the same touch tolerance, so the bounds don't throw away a shape that the
        // exact test would count as touching.
        if (bounds(shape).overlaps(probeBounds) && shapesOverlap(shape, probe))
            found.push_back(ref);
    }
    return found;
}

} // namespace engine
