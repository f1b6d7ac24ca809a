/*
 * Turns a rectangle and a fill setting into a flat list of triangle corners covering the filled
 * part. fillTriangles settles the empty and full cases first, then cuts a smaller quad for a
 * straight fill or leaves a radial one to addWedge, which fans triangles round the centre. Angles
 * there count from the origin's direction along the sweep, so one corner test serves both
 * directions.
 */
#include "window/ui/FillGeometry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace window {
namespace {

using Method = engine::Image::FillMethod;
using Origin = engine::Image::FillOrigin;

void addQuad(std::vector<glm::vec2>& out, glm::vec2 a, glm::vec2 b) {
    out.insert(out.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
}

glm::vec2 startDirection(Origin origin) {
    switch (origin) {
    case Origin::Right:
        return {1.0f, 0.0f};
    case Origin::Bottom:
        return {0.0f, 1.0f};
    case Origin::Left:
        return {-1.0f, 0.0f};
    case Origin::Top:
        break;
    }
    return {0.0f, -1.0f};
}

// Screen y grows downwards, so a positive angle turns clockwise as the player sees it.
glm::vec2 turned(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// How far (0 to one turn) the sweep has to go from `start` to reach direction `v`.
float sweepTo(glm::vec2 start, glm::vec2 v, bool clockwise) {
    // Cross and dot products give the signed angle, from minus to plus half a turn; a negative one
    // gains a full turn. From the top (0, -1) to (50, -50) is 45 degrees clockwise, 315 the other
    // way.
    float angle = std::atan2(start.x * v.y - start.y * v.x, glm::dot(start, v));
    if (!clockwise)
        angle = -angle;
    return angle < 0.0f ? angle + glm::two_pi<float>() : angle;
}

// Where a ray from the centre leaves the rectangle.
glm::vec2 edgePoint(glm::vec2 centre, glm::vec2 half, glm::vec2 direction) {
    float t = std::numeric_limits<float>::max();
    // A component near zero is skipped, not divided by. The nearer side wins: half (50, 25) with
    // direction (0.6, 0.8) gives min(83.3, 31.25), which is the bottom edge.
    if (std::abs(direction.x) > 1e-6f)
        t = std::min(t, half.x / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-6f)
        t = std::min(t, half.y / std::abs(direction.y));
    return centre + direction * t;
}

void addWedge(std::vector<glm::vec2>& out, glm::vec4 rect, Origin origin, bool clockwise,
              float amount) {
    const glm::vec2 half{rect.z * 0.5f, rect.w * 0.5f};
    const glm::vec2 centre{rect.x + half.x, rect.y + half.y};
    const glm::vec2 start = startDirection(origin);
    const float end = amount * glm::two_pi<float>();
    const float sign = clockwise ? 1.0f : -1.0f;

    // The outline runs from the start edge through every corner inside the sweep to the end.
    std::vector<std::pair<float, glm::vec2>> outline;
    outline.emplace_back(0.0f, edgePoint(centre, half, start));
    for (const glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        const float at = sweepTo(start, corner * half, clockwise);
        if (at > 0.0f && at < end)
            outline.emplace_back(at, centre + corner * half);
    }
    outline.emplace_back(end, edgePoint(centre, half, turned(start, sign * end)));
    // The corners come in a fixed order but the sweep meets them in its own, and unsorted the fan
    // would overlap itself. A clockwise quarter from the top of a 100 by 100 square at (0, 0)
    // gives (50, 0), (100, 0), (100, 50): two triangles.
    std::sort(outline.begin(), outline.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        out.insert(out.end(), {centre, outline[i].second, outline[i + 1].second});
}

} // namespace

std::vector<glm::vec2> fillTriangles(glm::vec4 rect, Method method, Origin origin, bool clockwise,
                                     float amount) {
    std::vector<glm::vec2> out;
    // Must come before the clamp: comparisons with NaN are false, so clamping would not bring it
    // into range.
    if (std::isnan(amount))
        amount = 0.0f;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (rect.z <= 0.0f || rect.w <= 0.0f || (method != Method::None && amount <= 0.0f))
        return out;
    const glm::vec2 a{rect.x, rect.y}, b{rect.x + rect.z, rect.y + rect.w};
    if (method == Method::None || amount >= 1.0f) {
        addQuad(out, a, b);
        return out;
    }
    switch (method) {
    case Method::Horizontal:
        // Any origin but Right fills from the left. With x 10, width 200 and amount 0.25 the span
        // is 160 to 210 from the right, 10 to 60 from the left.
        if (origin == Origin::Right)
            addQuad(out, {b.x - rect.z * amount, a.y}, b);
        else
            addQuad(out, a, {a.x + rect.z * amount, b.y});
        break;
    case Method::Vertical:
        if (origin == Origin::Top)
            addQuad(out, a, {b.x, a.y + rect.w * amount});
        else
            addQuad(out, {a.x, b.y - rect.w * amount}, b);
        break;
    case Method::Radial:
        addWedge(out, rect, origin, clockwise, amount);
        break;
    case Method::None:
        break;
    }
    return out;
}

std::vector<glm::vec2> fillTriangles(glm::vec4 rect, const engine::Image& image) {
    return fillTriangles(rect, image.fillMethod, image.origin(), image.clockwise,
                         image.fillAmount());
}

} // namespace window
