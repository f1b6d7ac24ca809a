/*
 * Finds where a ray first enters a sphere, box or capsule. A sphere solves a quadratic, a box
 * clips the ray against three pairs of planes, and a capsule takes the nearest hit among two end
 * balls and the cylinder between them. raycastShape chooses hitOf by the held type. The distances
 * are right only for a unit direction, and a start inside the shape or a hit beyond maxDistance
 * gives nothing.
 */
#include "engine/physics/ShapeRaycast.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

glm::vec3 outward(const glm::vec3& v, const glm::vec3& direction) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : -direction; // zero-radius shapes face the ray
}

// Entry distance of the ray into a ball, if the origin is outside it.
std::optional<float> enterBall(const glm::vec3& center, float radius, const glm::vec3& origin,
                               const glm::vec3& direction) {
    const glm::vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f || b > 0.0f)
        return std::nullopt; // inside, or outside and heading away
    // The distances solve t * t + 2 * b * t + c = 0, and the smaller root is the entry. A ball of
    // radius 1 centred 5 ahead gives b = -5, c = 24 and a discriminant of 1, so the entry is at 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return std::nullopt;
    // Rounding can make the root slightly negative when the origin lies on the surface.
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

std::optional<ShapeHit> hitOf(const Sphere& s, const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance) {
    const auto t = enterBall(s.center, s.radius, origin, direction);
    if (!t || *t > maxDistance)
        return std::nullopt;
    const glm::vec3 point = origin + direction * *t;
    return ShapeHit{*t, point, outward(point - s.center, direction)};
}

std::optional<ShapeHit> hitOf(const Box& box, const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance) {
    // Slabs in the box's own frame, so rotation is exact.
    const glm::quat toLocal = glm::conjugate(box.rotation);
    const glm::vec3 o = toLocal * (origin - box.center);
    // Rotation keeps lengths, so distances found in the box's frame hold in the world as well.
    const glm::vec3 d = toLocal * direction;
    const glm::vec3 h = box.halfExtents;
    float enter = -std::numeric_limits<float>::max();
    float leave = std::numeric_limits<float>::max();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of planes never crosses them: it misses if it starts outside
        // them, and otherwise this axis sets no limit.
        if (std::abs(d[i]) < 1e-8f) {
            if (o[i] < -h[i] || o[i] > h[i])
                return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        // The ray is inside the box only after the last entry and before the first exit, so the
        // latest entry also names the face that was hit.
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        leave = std::min(leave, t2);
    }
    if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance)
        return std::nullopt; // missed, started inside, or too far
    glm::vec3 normal{0.0f};
    // The face entered looks back along the ray: travelling towards +x hits the -x face.
    normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return ShapeHit{enter, origin + direction * enter, box.rotation * normal};
}

std::optional<ShapeHit> hitOf(const Capsule& c, const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance) {
    const glm::vec3 nearest = closestOnSegment(origin, c.a, c.b);
    // This has to come before the partial tests: an origin inside the cylinder part can be outside
    // both end balls and would then report a hit on one of them.
    if (glm::dot(origin - nearest, origin - nearest) < c.radius * c.radius)
        return std::nullopt;

    std::optional<ShapeHit> best;
    auto keep = [&](float t, const glm::vec3& normal) {
        if (t <= maxDistance && (!best || t < best->distance))
            best = ShapeHit{t, origin + direction * t, normal};
    };
    for (const glm::vec3& end : {c.a, c.b})
        if (const auto t = enterBall(end, c.radius, origin, direction))
            keep(*t, outward(origin + direction * *t - end, direction));

    const glm::vec3 axis = c.b - c.a;
    const float length = glm::length(axis);
    if (length > 1e-6f) {
        const glm::vec3 u = axis / length;
        const glm::vec3 m = origin - c.a;
        // Removing the part along the axis turns the cylinder into a circle. The quadratic keeps
        // its factor a because dPerp is shorter than 1 unless the ray is perpendicular to the
        // axis.
        const glm::vec3 mPerp = m - u * glm::dot(m, u);
        const glm::vec3 dPerp = direction - u * glm::dot(direction, u);
        const float a = glm::dot(dPerp, dPerp);
        const float b = glm::dot(mPerp, dPerp);
        const float k = glm::dot(mPerp, mPerp) - c.radius * c.radius;
        const float discriminant = b * b - a * k;
        // Parallel to the axis, only the end balls can be hit.
        if (a > 1e-12f && discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = glm::dot(m + direction * t, u);
            // The quadratic describes an endless cylinder, so hits past either end of the segment
            // are dropped here and left to the end balls.
            if (t >= 0.0f && along >= 0.0f && along <= length)
                keep(t, outward(mPerp + dPerp * t, direction));
        }
    }
    return best;
}

} // namespace

std::optional<ShapeHit> raycastShape(const Shape& shape, const glm::vec3& origin,
                                     const glm::vec3& direction, float maxDistance) {
    return std::visit([&](const auto& s) { return hitOf(s, origin, direction, maxDistance); },
                      shape);
}

} // namespace engine
