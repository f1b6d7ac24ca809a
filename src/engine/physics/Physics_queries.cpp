/*
 * Answers ray and sphere queries about the registered colliders. Each query first refuses and logs
 * unusable input, then refreshes the index, lets the tree pick candidate slots by their bounds,
 * and tests the exact shape of each. Results are put in a fixed order by distance or activation
 * serial, since the tree's own order means nothing to callers. The queries are const, yet they may
 * rebuild shapes, because the index is mutable.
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
// The object itself counts as under root, so ignoring an object also skips the colliders directly
// on it.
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
    // An infinite component would pass the length test alone, so finiteness is checked as well. A
    // near-zero vector has no direction to normalize.
    if (!finite(direction) || !(length > 1e-12f)) {
        std::ostringstream line;
        line << "Physics." << query << ": direction (" << direction.x << ", " << direction.y << ", "
             << direction.z << ") has no usable length; nothing hit";
        engine_.log().write(line.str());
        return false;
    }
    // NaN needs its own test because every comparison with it is false. Infinity passes, being the
    // default maximum.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        std::ostringstream line;
        line << "Physics." << query << ": maximum distance " << maxDistance
             << " is not usable; nothing hit";
        engine_.log().write(line.str());
        return false;
    }
    return true;
}

bool Physics::rayConsiders(const Collider& collider, bool includeTriggers,
                           const GameObject* ignore) {
    if (collider.isTrigger && !includeTriggers)
        return false;
    return !ignore || !isUnder(collider.gameObject(), ignore);
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, bool includeTriggers,
                                            const GameObject* ignore) const {
    std::vector<RaycastHit> hits;
    if (!validRay(direction, maxDistance, "raycastAll"))
        return hits;
    // Brings in colliders added or moved through setters since the last refresh. Fields written
    // directly are not compared here; that waits for the next step.
    index_.refresh();
    // With a unit direction, distances do not depend on the length passed in: direction (0, 0, 5)
    // with a maximum of 10 still reaches 10, not 50.
    const glm::vec3 unit = glm::normalize(direction);
    std::vector<std::pair<std::uint64_t, RaycastHit>> found;
    index_.tree().raycast(origin, unit, maxDistance, [&](int slot) {
        const ColliderIndex::Entry& e = index_.entry(slot);
        if (rayConsiders(*e.collider, includeTriggers, ignore))
            if (const auto hit = raycastShape(e.shape, origin, unit, maxDistance))
                found.emplace_back(e.serial, RaycastHit{Ref<Collider>(e.collider),
                                                        Ref<GameObject>(&e.collider->gameObject()),
                                                        hit->point, hit->distance, hit->normal});
        // The limit never shrinks here, unlike in raycast, because hits behind the nearest one are
        // wanted too.
        return maxDistance;
    });
    // Equal distances keep activation order.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        // The serial is carried along only for this: two hits at distance 2 with serials 7 and 3
        // come out as 3, then 7.
        return std::pair(x.second.distance, x.first) < std::pair(y.second.distance, y.first);
    });
    hits.reserve(found.size());
    for (auto& [serial, hit] : found)
        hits.push_back(std::move(hit));
    return hits;
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, bool includeTriggers,
                                           const GameObject* ignore) const {
    if (!validRay(direction, maxDistance, "raycast"))
        return std::nullopt;
    index_.refresh();
    const glm::vec3 unit = glm::normalize(direction);
    const ColliderIndex::Entry* nearest = nullptr;
    ShapeHit nearestHit;
    index_.tree().raycast(origin, unit, maxDistance, [&](int slot) {
        const ColliderIndex::Entry& e = index_.entry(slot);
        // Once something is hit, later shapes are tested only up to that distance: with a hit at 4
        // and a maximum of 100, the next test stops at 4.
        const float limit = nearest ? nearestHit.distance : maxDistance;
        // A skipped collider leaves the limit as it was, so an ignored object or a trigger in
        // front does not hide what is behind it.
        if (!rayConsiders(*e.collider, includeTriggers, ignore))
            return limit;
        const auto hit = raycastShape(e.shape, origin, unit, limit);
        // A tie goes to the collider activated first.
        if (hit && (!nearest || hit->distance < nearestHit.distance ||
                    (hit->distance == nearestHit.distance && e.serial < nearest->serial))) {
            // Pointing into the index's entries holds because nothing is added to the index during
            // the walk.
            nearest = &e;
            nearestHit = *hit;
        }
        return nearest ? nearestHit.distance : maxDistance;
    });
    if (!nearest)
        return std::nullopt;
    return RaycastHit{Ref<Collider>(nearest->collider),
                      Ref<GameObject>(&nearest->collider->gameObject()), nearestHit.point,
                      nearestHit.distance, nearestHit.normal};
}

std::vector<Ref<Collider>> Physics::overlapSphere(const glm::vec3& center, float radius,
                                                  bool includeTriggers) const {
    std::vector<Ref<Collider>> found;
    // A zero radius is accepted and probes a single point. The negated finite test also refuses a
    // centre with one infinite coordinate.
    if (!finite(center) || std::isnan(radius) || radius < 0.0f) {
        std::ostringstream line;
        line << "Physics.overlapSphere: centre (" << center.x << ", " << center.y << ", "
             << center.z << ") or radius " << radius << " is not usable; nothing found";
        engine_.log().write(line.str());
        return found;
    }
    index_.refresh();
    const Shape probe = Sphere{center, radius};
    const Aabb probeBounds = bounds(probe);
    // The tree is asked with a slightly larger box, so it may offer colliders just outside the
    // sphere's bounds. The tests in the callback, on the unwidened bounds and then on the shapes,
    // decide.
    const Aabb around{probeBounds.min - glm::vec3(kTouchTolerance),
                      probeBounds.max + glm::vec3(kTouchTolerance)};
    std::vector<const ColliderIndex::Entry*> touching;
    index_.tree().query(around, [&](int slot) {
        const ColliderIndex::Entry& e = index_.entry(slot);
        if (e.collider->isTrigger && !includeTriggers)
            return;
        // The cheap box test comes first and spares the shape test for colliders that only the
        // widened box reached.
        if (e.bounds.overlaps(probeBounds) && shapesOverlap(e.shape, probe))
            touching.push_back(&e);
    });
    // Sorted by serial so the result does not depend on how the tree happens to be arranged.
    std::sort(touching.begin(), touching.end(),
              [](const auto* x, const auto* y) { return x->serial < y->serial; });
    found.reserve(touching.size());
    for (const ColliderIndex::Entry* e : touching)
        found.emplace_back(e->collider);
    return found;
}

} // namespace engine
