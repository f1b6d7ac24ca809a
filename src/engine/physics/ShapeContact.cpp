/*
 * Finds the normal and depth of contact for each pairing of box, sphere and capsule. Round pairs
 * reduce to two balls at their closest points. A box against a round shape uses the nearest point
 * of the box while the centre or segment stays outside, and a search over separating axes once it
 * reaches inside; two boxes go straight to that search. findContact picks the overload from both
 * held types, and mirrored pairs reuse the opposite order with the normal negated.
 */
#include "engine/physics/ShapeContact.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Closest points of segments p1..q1 and p2..q2.
void closestOnSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                       const glm::vec3& q2, glm::vec3& onFirst, glm::vec3& onSecond) {
    constexpr float kEpsilon = 1e-12f;
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // both are points
    } else if (a <= kEpsilon) {
        // The first segment is a point here, so s stays 0 and t is the projection of p1 onto the
        // second segment.
        t = glm::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = glm::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            // This equals a * e times the squared sine of the angle between the segments, so
            // comparing it with a * e makes the parallel test independent of their lengths.
            const float denom = a * e - b * b;
            // Parallel segments: any s works; start from p1 and let the clamps below settle t.
            s = denom > 1e-9f * a * e ? glm::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // Gives the best t for the chosen s. If t leaves 0..1 it is pinned to that end and s
            // is solved again for it. Example: (0,0,0)..(4,0,0) and (2,1,0)..(6,1,0) are parallel,
            // so s = 0 and t = -0.5; t becomes 0 and s becomes 0.5, which gives (2,0,0) and
            // (2,1,0).
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = glm::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = glm::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onFirst = p1 + d1 * s;
    onSecond = p2 + d2 * t;
}

std::optional<Contact> ballContact(const glm::vec3& ca, float ra, const glm::vec3& cb, float rb) {
    const glm::vec3 d = cb - ca;
    const float distance = glm::length(d);
    // A gap within the tolerance still makes a contact, but with depth 0, so it counts as touching
    // without pushing anything.
    if (distance > ra + rb + kTouchTolerance)
        return std::nullopt;
    // Concentric balls have no preferred direction; separate them upwards.
    const glm::vec3 normal = distance > 1e-6f ? d / distance : kUp;
    return Contact{normal, std::max(0.0f, ra + rb - distance)};
}

// The conjugate undoes the rotation only for a unit quaternion, so the box's rotation has to be
// normalized.
glm::vec3 toLocal(const Box& box, const glm::vec3& world) {
    return glm::conjugate(box.rotation) * (world - box.center);
}

// Chooses the smallest push along the axes tried, for separating-axis searches.
class AxisSearch {
public:
    // Shapes separated along `axis` end the search: returns false.
    // `bias` favours earlier (face) axes over nearly equal later (edge) ones.
    bool tryAxis(const glm::vec3& axis, float pushPositive, float pushNegative, float bias = 0.0f) {
        // The two values are how far the second shape must move along axis, or against it, to come
        // clear; a negative one is a gap. Pushes of 0.2 and 1.8 choose 0.2 along axis.
        const float push = std::min(pushPositive, pushNegative);
        if (push < -kTouchTolerance)
            return false;
        // The bias only affects which axis wins. The stored push leaves it out, so the reported
        // depth stays exact.
        if (push + bias < best_) {
            best_ = push;
            normal_ = pushPositive <= pushNegative ? axis : -axis;
        }
        return true;
    }
    // The extra depth is the radius of a round shape, whose centre or segment alone was used in
    // the search.
    Contact contact(float extraDepth = 0.0f) const {
        return {normal_, std::max(0.0f, best_) + extraDepth};
    }

private:
    float best_ = std::numeric_limits<float>::max();
    glm::vec3 normal_ = kUp;
};

constexpr float kEdgeBias = 1e-4f;

std::optional<Contact> contactOf(const Sphere& a, const Sphere& b) {
    return ballContact(a.center, a.radius, b.center, b.radius);
}

std::optional<Contact> contactOf(const Sphere& a, const Capsule& b) {
    return ballContact(a.center, a.radius, closestOnSegment(a.center, b.a, b.b), b.radius);
}

std::optional<Contact> contactOf(const Capsule& a, const Capsule& b) {
    glm::vec3 onA, onB;
    closestOnSegments(a.a, a.b, b.a, b.b, onA, onB);
    return ballContact(onA, a.radius, onB, b.radius);
}

std::optional<Contact> contactOf(const Box& box, const Sphere& sphere) {
    const glm::vec3 h = box.halfExtents;
    const glm::vec3 p = toLocal(box, sphere.center);
    const glm::vec3 q = glm::clamp(p, -h, h);
    const glm::vec3 outside = p - q;
    const float distance = glm::length(outside);
    // Below this distance the direction out of the box is too short to normalize reliably, so the
    // centre is treated as inside.
    if (distance > 1e-5f) {
        if (distance > sphere.radius + kTouchTolerance)
            return std::nullopt;
        return Contact{box.rotation * (outside / distance),
                       std::max(0.0f, sphere.radius - distance)};
    }
    // Centre inside: leave through the nearest face.
    AxisSearch search;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis{0.0f};
        axis[i] = 1.0f;
        // The result can be ignored: the centre is inside or within 1e-5 of the box, so no axis
        // shows a gap beyond the touch tolerance.
        search.tryAxis(box.rotation * axis, h[i] - p[i], h[i] + p[i]);
    }
    return search.contact(sphere.radius);
}

std::optional<Contact> contactOf(const Box& box, const Capsule& capsule) {
    const glm::vec3 h = box.halfExtents;
    const glm::vec3 pa = toLocal(box, capsule.a);
    const glm::vec3 pb = toLocal(box, capsule.b);
    const glm::vec3 along = pb - pa;
    if (glm::dot(along, along) <= 1e-12f)
        return contactOf(box, Sphere{capsule.a, capsule.radius});

    // The distance from the box along the segment is convex, so a golden-section search finds
    // its minimum (ends included, to well under the touch tolerance).
    auto gapSq = [&](float t) {
        const glm::vec3 p = pa + along * t;
        const glm::vec3 d = p - glm::clamp(p, -h, h);
        return glm::dot(d, d);
    };
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - (hi - lo) * kInvPhi;
    float x2 = lo + (hi - lo) * kInvPhi;
    float f1 = gapSq(x1);
    float f2 = gapSq(x2);
    // Each pass keeps about 0.618 of the interval and reuses one of the two inner samples, so it
    // costs one new evaluation. In exact arithmetic 48 passes narrow it to about 1e-10 of its
    // width.
    for (int i = 0; i < 48; ++i) {
        // A tie may drop the upper part, because a convex function with equal samples has a
        // minimum between them.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - (hi - lo) * kInvPhi;
            f1 = gapSq(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + (hi - lo) * kInvPhi;
            f2 = gapSq(x2);
        }
    }
    const glm::vec3 p = pa + along * (0.5f * (lo + hi));
    const glm::vec3 outside = p - glm::clamp(p, -h, h);
    const float distance = glm::length(outside);
    if (distance > 1e-5f) {
        if (distance > capsule.radius + kTouchTolerance)
            return std::nullopt;
        return Contact{box.rotation * (outside / distance),
                       std::max(0.0f, capsule.radius - distance)};
    }

    // The segment reaches into the box: separating axes of a box and a segment.
    AxisSearch search;
    // Works in the box's own frame and rotates the axis to world space only when handing it on. A
    // cross product near zero means the segment runs along a box edge, a direction that adds
    // nothing to the face axes.
    auto tryAxis = [&](glm::vec3 axis, float bias) {
        const float length = glm::length(axis);
        if (length < 1e-4f)
            return;
        axis /= length;
        const float reach = glm::dot(h, glm::abs(axis));
        const float s0 = glm::dot(pa, axis);
        const float s1 = glm::dot(pb, axis);
        // Along the axis the lower end of the segment must pass reach; against it the higher end
        // must pass -reach. With reach 1 and ends at 0.5 and 3 the pushes are 0.5 and 4.
        search.tryAxis(box.rotation * axis, reach - std::min(s0, s1), std::max(s0, s1) + reach,
                       bias);
    };
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis{0.0f};
        axis[i] = 1.0f;
        tryAxis(axis, 0.0f);
    }
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis{0.0f};
        axis[i] = 1.0f;
        tryAxis(glm::cross(along, axis), kEdgeBias);
    }
    return search.contact(capsule.radius);
}

std::optional<Contact> contactOf(const Box& a, const Box& b) {
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    const glm::vec3 d = b.center - a.center;
    AxisSearch search;
    auto tryAxis = [&](glm::vec3 axis, float bias) {
        const float length = glm::length(axis);
        if (length < 1e-4f)
            return true; // parallel edges: the face axes cover this direction
        axis /= length;
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i)
            reach += a.halfExtents[i] * std::abs(glm::dot(axesA[i], axis)) +
                     b.halfExtents[i] * std::abs(glm::dot(axesB[i], axis));
        // The boxes overlap on this axis while the offset is smaller than their summed reach:
        // reach 2 and offset 1.5 give pushes of 0.5 along the axis and 3.5 against it.
        const float offset = glm::dot(d, axis);
        return search.tryAxis(axis, reach - offset, reach + offset, bias);
    };
    // Two boxes need at most 15 axes: three face normals from each, then the nine cross products
    // of their edges. Faces go first because the bias favours what was tried earlier.
    for (int i = 0; i < 3; ++i)
        if (!tryAxis(axesA[i], 0.0f) || !tryAxis(axesB[i], 0.0f))
            return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!tryAxis(glm::cross(axesA[i], axesB[j]), kEdgeBias))
                return std::nullopt;
    return search.contact();
}

// Swapping the arguments leaves the depth unchanged but makes the normal point from b to a, so it
// is turned round.
template <class A, class B> std::optional<Contact> flipped(const A& a, const B& b) {
    auto c = contactOf(b, a);
    if (c)
        c->normal = -c->normal;
    return c;
}

std::optional<Contact> contactOf(const Sphere& a, const Box& b) {
    return flipped(a, b);
}
std::optional<Contact> contactOf(const Capsule& a, const Box& b) {
    return flipped(a, b);
}
std::optional<Contact> contactOf(const Capsule& a, const Sphere& b) {
    return flipped(a, b);
}

} // namespace

std::optional<Contact> findContact(const Shape& a, const Shape& b) {
    // The visit is compiled for every combination of held types, so a new shape in the variant
    // needs a contactOf for each pairing, in both orders.
    return std::visit([](const auto& x, const auto& y) { return contactOf(x, y); }, a, b);
}

bool shapesOverlap(const Shape& a, const Shape& b) {
    return findContact(a, b).has_value();
}

} // namespace engine
